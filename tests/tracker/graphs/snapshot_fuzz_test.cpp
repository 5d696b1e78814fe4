// A bounded fuzz run over the tracker's stored state: after real runs, per case one
// mutation of SPWX.DAT (record bytes, size fields), of its companion SPWX.DAL (written anew
// with sizes near 2^63 and 2^64 and hostile paths, its hashes right), of SPWX.SUM or of the
// generation summaries (control bytes, huge numbers, cut lines). Then a new run, the trend
// data and the month statistics read all of it. Under the sanitizer build an overflow or a
// bad read fails the case; everywhere the new summary holds no control byte. A fixed seed:
// the failing case is named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/dos_file.h"
#include "platform/dos/program_failure.h"
#include "tests/tracker/engine/tracked_drive.h"
#include "tracker/engine/companion_file.h"
#include "tracker/engine/trend_data.h"
#include "tracker/graphs/month_statistics.h"

namespace spw::test {
namespace {

constexpr int kCases = 240;
constexpr uint32_t kSeed = 19;

class QuietMonths : public MonthStatisticsProgress {
 public:
  void Reached(int64_t, int64_t) override {}
  void ColumnError(const char*, int) override {}
};

std::string RandomText(std::mt19937_64& r, size_t length) {
  static const std::string kPieces[] = {"\x1b[31m", "\x07", "\r", "99999999999999999999", "9,223,372,036,854,775,807",
                                        "-", ":", "New  Space in Use    :", "Summary", "Added", std::string(1, '\0')};
  std::string text;
  while (text.size() < length) {
    if (r() % 3 == 0) text += kPieces[r() % (sizeof kPieces / sizeof kPieces[0])];
    else text += static_cast<char>(r() % 256);
  }
  return text;
}

// Rewrites SPWX.DAT from its records and a companion for them with the paths and sizes the
// function gives (entry n of the records): the companion is sound, its hashes right.
void RewriteSnapshot(TrackedDrive& d, const std::function<void(size_t, std::string&, uint64_t&)>& choose) {
  const std::vector<SnapshotRecord> records = d.Records("SPWX.DAT");
  DosFile dat, dal;
  ASSERT_EQ(dat.Create(*d.Drives, d.Time, "C:\\SPWK\\SPWX.DAT"), 0);
  ASSERT_EQ(dal.Create(*d.Drives, d.Time, "C:\\SPWK\\SPWX.DAL"), 0);
  CompanionWriter writer(dal);
  for (size_t n = 0; n < records.size(); ++n) {
    ASSERT_EQ(dat.Write(records[n].Bytes, kRecordBytes), 0);
    std::string path = "f" + std::to_string(n) + ".txt";
    uint64_t size = 5;
    choose(n, path, size);
    writer.Put(records[n], path, size);
  }
  writer.Finish();
  ASSERT_EQ(dat.Close(), 0);
  ASSERT_EQ(dal.Close(), 0);
}

struct Mutator {
  const char* Name;
  std::function<void(std::mt19937_64&, TrackedDrive&)> Apply;
};

std::vector<Mutator> Mutators() {
  static const uint64_t kSizes[] = {0, 1, (1ull << 62), (1ull << 63) - 1, 1ull << 63, (1ull << 63) + 1, ~0ull - 1, ~0ull};
  return {
      {"record bytes",
       [](std::mt19937_64& r, TrackedDrive& d) {
         std::string dat = ReadHostFile(d.DataHost("SPWX.DAT"));
         for (int i = 0; i < 6 && !dat.empty(); ++i) dat[r() % dat.size()] = static_cast<char>(r());
         WriteHostFile(d.DataHost("SPWX.DAT"), dat);
       }},
      {"size fields of the records",
       [](std::mt19937_64& r, TrackedDrive& d) {
         std::string dat = ReadHostFile(d.DataHost("SPWX.DAT"));
         for (size_t at = 50; at + 11 <= dat.size(); at += kRecordBytes)
           dat.replace(at, 11, r() % 2 ? "99999999999" : "9,999,999,9");
         WriteHostFile(d.DataHost("SPWX.DAT"), dat);
       }},
      {"companion sizes near 2^63 and 2^64, hashes right",
       [](std::mt19937_64& r, TrackedDrive& d) {
         // Half the cases only sizes a sound companion may hold (below 2^63): their sums overflow.
         const bool sound = r() % 2 == 0;
         RewriteSnapshot(d, [&](size_t, std::string&, uint64_t& size) { size = kSizes[sound ? 2 + r() % 2 : r() % 8]; });
       }},
      {"companion paths: .., /, NUL, control bytes, long, hashes right",
       [](std::mt19937_64& r, TrackedDrive& d) {
         static const std::string kPaths[] = {"../../etc/passwd", "/etc/passwd", "a//b", std::string("a\0b", 3),
                                              "\x1b]0;x\x07", std::string(70000, 'p'), "", "./x"};
         RewriteSnapshot(d, [&](size_t, std::string& path, uint64_t&) { path = kPaths[r() % 8]; });
       }},
      {"current summary",
       [](std::mt19937_64& r, TrackedDrive& d) {
         std::string text;
         for (int line = 0; line < 9; ++line) text += RandomText(r, 20 + r() % 40) + "\r\n";
         WriteHostFile(d.DataHost("SPWX.SUM"), text);
       }},
      {"summary lines cut or huge",
       [](std::mt19937_64& r, TrackedDrive& d) {
         std::string sum = ReadHostFile(d.DataHost("SPWX.SUM"));
         const size_t at = sum.find("New  Space in Use");
         if (at != std::string::npos)
           sum.replace(at + 22, std::string::npos, r() % 2 ? "99999999999999999999999\r\n" : "");
         WriteHostFile(d.DataHost("SPWX.SUM"), sum);
       }},
      {"generation summaries",
       [](std::mt19937_64& r, TrackedDrive& d) {
         for (int g = 1; g <= 9; ++g)
           if (r() % 2) WriteHostFile(d.DataHost("SPWX" + std::to_string(g) + ".SUM"), RandomText(r, 300));
       }},
      {"random companion bytes",
       [](std::mt19937_64& r, TrackedDrive& d) {
         std::string dal = ReadHostFile(d.DataHost("SPWX.DAL"));
         for (char& ch : dal)
           if (r() % 8 == 0) ch = static_cast<char>(r());
         WriteHostFile(d.DataHost("SPWX.DAL"), dal);
       }},
  };
}

bool HasControlByte(const std::string& line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

TEST(SnapshotFuzz, RunsTrendAndMonthsReadAnySnapshotAndSummaries) {
  TrackedDrive d;
  d.MakeFile("a.txt", 10);
  d.MakeFile("dir/a_rather_long_file_name.dat", 3'000'000'000);
  for (int run = 0; run < 4; ++run) {
    d.MakeFile("grow.txt", 100 + run);
    d.Time.Set(DosDateTime{2026, 3, 1 + run, 9, 0, 0});
    d.Run();
  }
  const std::string saved = d.Base() + "/saved";
  ASSERT_EQ(std::system(("cp -a '" + d.DataHost("") + "' '" + saved + "'").c_str()), 0);
  const std::vector<Mutator> mutators = Mutators();
  std::mt19937_64 random(kSeed);
  for (int n = 0; n < kCases; ++n) {
    const Mutator& mutator = mutators[static_cast<size_t>(n) % mutators.size()];
    SCOPED_TRACE("case " + std::to_string(n) + " of seed " + std::to_string(kSeed) + ": " + mutator.Name);
    // Named before it runs: a sanitizer that stops the process leaves this as the last line.
    std::fprintf(stderr, "fuzz case %d of seed %u: %s\n", n, kSeed, mutator.Name);
    ASSERT_EQ(std::system(("rm -rf '" + d.DataHost("") + "' && cp -a '" + saved + "' '" + d.DataHost("") + "'").c_str()), 0);
    mutator.Apply(random, d);
    ReadTrendSummaries(*d.Drives, d.Time, 'C');
    ComputeTrendData(ReadTrendSummaries(*d.Drives, d.Time, 'C'));
    QuietMonths months;
    try {
      ReadMonthStatistics(*d.Drives, d.Time, "C:\\SPWK\\SPWX.DAT", MonthYear{3, 2026}, months);
    } catch (const IoFailure&) {
    }
    d.Time.Set(DosDateTime{2026, 3, 20, 9, 0, 0});
    try {
      std::vector<std::string> summary;
      RunBatchNewStatistics(*d.Sys, d.Progress, summary);
      for (const std::string& line : summary) EXPECT_FALSE(HasControlByte(line)) << ::testing::PrintToString(line);
    } catch (const IoFailure&) {
      // A summary that cannot be read ends the run with its error, as any I/O error does.
    }
  }
}

}  // namespace
}  // namespace spw::test
