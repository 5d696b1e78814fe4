// A bounded fuzz run over the tree-map and its companion: maps built of a small real tree,
// then per case one mutation (companion fields set to edge values, strings, reordered
// entries, map bytes, both files, lengths, random bytes; the hashes recomputed where the
// mutation means to be trusted), and the unattended report read through all of it. Run under
// the sanitizer build, an overflow or a bad read fails the case; everywhere no path the
// report prints climbs out of the drive. A fixed seed: the failing case is named.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "browser/spwk_program.h"
#include "platform/printer/memory_printer.h"
#include "platform/console/pc_keys.h"
#include "report/tree_report.h"
#include "tests/browser/browser_fixture.h"
#include "textui/key_code.h"
#include "textui/screen_frame.h"
#include "tree/companion_format.h"

namespace spw::test {
namespace {

constexpr int kCases = 300;
constexpr uint32_t kSeed = 19;

class PrintingCommands : public TreeCommands {
 public:
  PrintingCommands(BrowserFixture& fx, Printer& printer) : fx_(fx), printer_(printer) {}
  CommandOutcome Run(TreeCommand command, const CommandInput& input) override {
    if (command != TreeCommand::PrintReport) return {};
    const ServiceColors services = ServiceColorsFor(fx_.Con.Screen().IsMonochrome());
    KeyReader keys;
    const PrintOutcome outcome = spw::PrintTreeReport(ReportTools{*fx_.Sys, services, keys, printer_}, input.Tree,
                                                      input.Attended);
    return CommandOutcome{std::nullopt, outcome.Failure};
  }

 private:
  BrowserFixture& fx_;
  Printer& printer_;
};

void PutU64(std::string& bytes, size_t at, uint64_t value) {
  if (at + 8 > bytes.size()) return;
  for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

uint64_t StampOf(const std::string& bytes, size_t from = 0) {
  return StampHash(reinterpret_cast<const uint8_t*>(bytes.data()) + from, bytes.size() - from);
}

// The companion's hashes made to fit what it now holds (the body) and the map (the stamp).
void Rehash(std::string& companion, const std::string& map) {
  if (companion.size() < static_cast<size_t>(kCompanionHeaderSize)) return;
  PutU64(companion, 16, StampOf(map));
  PutU64(companion, 32, StampOf(companion, kCompanionHeaderSize));
}

struct Mutator {
  const char* Name;
  std::function<void(std::mt19937_64&, std::string& map, std::string& companion)> Apply;
};

std::vector<Mutator> Mutators() {
  static const uint64_t kEdges[] = {0,          1,           0x7F,       0x80,       0xFF,
                                    0xFFFF,     0x7FFFFFFF,  0x80000000, 0xFFFFFFFF, 1ull << 20,
                                    1ull << 31, (1ull << 63) - 1, 1ull << 63, ~0ull};
  auto entries = [](const std::string& c) {
    return c.size() < static_cast<size_t>(kCompanionHeaderSize) ? 0 : (c.size() - kCompanionHeaderSize) / kCompanionEntrySize;
  };
  return {
      {"companion field at an edge value, hashes recomputed",
       [=](std::mt19937_64& r, std::string& m, std::string& c) {
         const size_t n = entries(c);
         if (n == 0) return;
         const size_t entry = kCompanionHeaderSize + (r() % n) * kCompanionEntrySize;
         const size_t field = (r() % (kCompanionEntrySize / 8)) * 8;
         PutU64(c, entry + field, kEdges[r() % (sizeof kEdges / sizeof kEdges[0])]);
         Rehash(c, m);
       }},
      {"strings: .., /, NUL, control bytes, hashes recomputed",
       [](std::mt19937_64& r, std::string& m, std::string& c) {
         static const std::string kPieces[] = {"..", "/", std::string(1, '\0'), "\x1b[2J", "\x07", "../../../../etc"};
         if (c.size() <= static_cast<size_t>(kCompanionHeaderSize)) return;
         const std::string& piece = kPieces[r() % 6];
         const size_t at = kCompanionHeaderSize + r() % (c.size() - kCompanionHeaderSize);
         c.replace(at, std::min(piece.size(), c.size() - at), piece.substr(0, c.size() - at));
         Rehash(c, m);
       }},
      {"a 1 MiB name, hashes recomputed",
       [](std::mt19937_64&, std::string& m, std::string& c) {
         c += std::string(1 << 20, 'n');
         PutU64(c, 24, (c.size() - kCompanionHeaderSize));
         Rehash(c, m);
       }},
      {"reordered entries, hashes recomputed",
       [=](std::mt19937_64& r, std::string& m, std::string& c) {
         const size_t n = entries(c);
         if (n < 2) return;
         const size_t a = kCompanionHeaderSize + (r() % n) * kCompanionEntrySize;
         const size_t b = kCompanionHeaderSize + (r() % n) * kCompanionEntrySize;
         for (int i = 0; i < kCompanionEntrySize; ++i) std::swap(c[a + i], c[b + i]);
         Rehash(c, m);
       }},
      {"map bytes, stamp recomputed",
       [](std::mt19937_64& r, std::string& m, std::string& c) {
         for (int i = 0; i < 8 && !m.empty(); ++i) m[r() % m.size()] = static_cast<char>(r());
         Rehash(c, m);
       }},
      {"both files",
       [](std::mt19937_64& r, std::string& m, std::string& c) {
         for (int i = 0; i < 8 && !m.empty(); ++i) m[r() % m.size()] = static_cast<char>(r());
         for (int i = 0; i < 8 && !c.empty(); ++i) c[r() % c.size()] = static_cast<char>(r());
       }},
      {"map length",
       [](std::mt19937_64& r, std::string& m, std::string& c) {
         m.resize(r() % (2 * m.size() + 1), static_cast<char>(r()));
         Rehash(c, m);
       }},
      {"random companion bytes",
       [](std::mt19937_64& r, std::string&, std::string& c) {
         for (char& ch : c)
           if (r() % 16 == 0) ch = static_cast<char>(r());
       }},
  };
}

TEST(TreeMapFuzz, TheReportReadsAnyMapAndCompanion) {
  BrowserFixture fx(false, 100'000'000'000, 50'000'000'000);
  for (const char* dir : {"A", "A/B", "A/B/C", "D", "D/a long directory name of many letters", "E"}) fx.MakeDir(dir);
  fx.MakeFile("A/f.txt", 1234);
  fx.MakeFile("A/B/g.bin", 3'000'000'000);
  fx.MakeFile("D/h", 7);
  fx.Backend.PushText("x");
  MemoryPrinter first;
  PrintingCommands build(fx, first);
  ASSERT_EQ(RunSpwk(*fx.Sys, build, std::string(kPrintParameter)).ExitCode, 0);
  const std::string map = fx.ReadHost("SPWK/SPW32.TRE");
  const std::string companion = fx.ReadHost("SPWK/SPW32.TRL");
  ASSERT_FALSE(companion.empty());
  const std::vector<Mutator> mutators = Mutators();
  std::mt19937_64 random(kSeed);
  for (int n = 0; n < kCases; ++n) {
    const Mutator& mutator = mutators[static_cast<size_t>(n) % mutators.size()];
    SCOPED_TRACE("case " + std::to_string(n) + " of seed " + std::to_string(kSeed) + ": " + mutator.Name);
    // Named before it runs: a sanitizer that stops the process leaves this as the last line.
    std::fprintf(stderr, "fuzz case %d of seed %u: %s\n", n, kSeed, mutator.Name);
    std::string m = map, c = companion;
    mutator.Apply(random, m, c);
    fx.WriteHost("SPWK/SPW32.TRE", m);
    fx.WriteHost("SPWK/SPW32.TRL", c);
    MemoryPrinter printer;
    PrintingCommands commands(fx, printer);
    fx.Backend.PushText("x");
    const ProgramEnd end = RunSpwk(*fx.Sys, commands, std::string(kPrintParameter));
    EXPECT_TRUE(end.ExitCode == 0 || end.ExitCode == 1) << end.ExitCode;
    for (const std::string& job : printer.Jobs()) EXPECT_EQ(job.find("../"), std::string::npos);
  }
}

}  // namespace
}  // namespace spw::test
