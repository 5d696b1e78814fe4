// The tracker's snapshot (SPWX.DAT), its companion (SPWX.DAL) and the summaries (SPWX.SUM and
// the generations' SPWX<n>.SUM), damaged case by case from a fixed seed, through the real
// readers: the month statistics and both month graphs, the trend graph's summary reading
// and picture, the windowed tracker (graphs, report sets, directory summary), and a whole
// run against the damaged previous snapshot (then the readers again on what it left). A damaged file may give a message or lose its exact figures; it
// may not crash, trip a sanitizer, hang or allocate without bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/dos/available_memory.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/presenter.h"
#include "platform/printer/memory_printer.h"
#include "platform/tv/key_codes.h"
#include "platform/dos/program_failure.h"
#include "tests/fuzz/fuzz_run.h"
#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/batch_run.h"
#include "tracker/engine/companion_file.h"
#include "tracker/engine/stream_hash.h"
#include "tracker/engine/trend_data.h"
#include "tracker/graphs/month_picture.h"
#include "tracker/engine/month_statistics.h"
#include "tracker/graphs/month_view.h"
#include "tracker/graphs/screen_graphs.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/tracker_services.h"
#include "tracker/ui/random_source.h"
#include "tracker/graphs/trend_picture.h"

namespace spw::test {
namespace fs = std::filesystem;
namespace {

constexpr int kCases = 300;
constexpr int kShards = 6;  // slices that run side by side
constexpr int kHangSeconds = 60;
const MonthYear kNow{3, 2026};  // the fixture's clock

void MakeTree(EngineFixture& f, int round) {
  f.MakeFile("docs/a/one.txt", 1200, DosDate(2025, 11, 2));
  f.MakeFile("docs/a/two.txt", 40 + round, DosDate(2019, 1, 30));
  f.MakeFile("docs/b/c/deep.bin", 70000, DosDate(1990, 6, 1));
  f.MakeFile("src/main.c", 900 * (round + 1));
  f.MakeFile("Caf\xC3\xA9/menu", 17);
  f.MakeFile(std::string(60, 'L') + "/a_name_longer_than_the_field.txt", 5);
  if (round >= 1) f.MakeFile("new/added" + std::to_string(round), 3000);
}

// Every file of the data folder after four runs (three generations and the current set).
using DataFiles = std::map<std::string, std::string>;

const DataFiles& BuiltData() {
  static const DataFiles files = [] {
    EngineFixture f;
    for (int round = 0; round < 4; ++round) {
      MakeTree(f, round);
      f.Time.Set(DosDateTime{2026, 3, 1 + round, 10, 20, 30});
      RunBatchNewStatistics(*f.Sys);
    }
    DataFiles out;
    for (const auto& e : fs::directory_iterator(f.Host("SPWK")))
      out[e.path().filename().string()] = f.ReadHost("SPWK/" + e.path().filename().string());
    return out;
  }();
  return files;
}

uint64_t U64(const std::string& s, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}
void PutU64(std::string& s, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void PutVarint(std::string& s, uint64_t v) {
  while (v >= 0x80) {
    s += static_cast<char>(0x80 | (v & 0x7F));
    v >>= 7;
  }
  s += static_cast<char>(v);
}
bool GetVarint(const std::string& s, size_t& at, uint64_t& v) {
  v = 0;
  for (int shift = 0; at < s.size() && shift < 64; shift += 7) {
    const uint8_t b = static_cast<uint8_t>(s[at++]);
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

// The snapshot's companion taken apart: entries as written (bytes shared with the previous
// path, the rest, the size), to be put together again with the trailer recomputed.
struct PathEntry {
  uint64_t Shared = 0;
  std::string Rest;
  uint64_t Size = 0;
};
struct SnapshotCompanion {
  std::string Header;
  std::vector<PathEntry> Entries;
  uint64_t Count = 0;

  static SnapshotCompanion Parse(const std::string& bytes) {
    SnapshotCompanion c;
    c.Header = bytes.substr(0, kCompanionHeaderBytes);
    const size_t end = bytes.size() - kCompanionTrailerBytes;
    c.Count = U64(bytes, end);
    size_t at = kCompanionHeaderBytes;
    while (at < end) {
      PathEntry e;
      uint64_t rest = 0;
      EXPECT_TRUE(GetVarint(bytes, at, e.Shared) && GetVarint(bytes, at, rest));
      e.Rest = bytes.substr(at, rest);
      at += rest;
      EXPECT_TRUE(GetVarint(bytes, at, e.Size));
      c.Entries.push_back(e);
    }
    return c;
  }

  // The file for snapshot records; count and entryBytes replace the true values when given.
  std::string Encode(const std::string& records, std::optional<uint64_t> count = std::nullopt,
                     std::optional<uint64_t> entryBytes = std::nullopt) const {
    std::string body;
    for (const PathEntry& e : Entries) {
      PutVarint(body, e.Shared);
      PutVarint(body, e.Rest.size());
      body += e.Rest;
      PutVarint(body, e.Size);
    }
    StreamHash recordHash, entryHash;
    recordHash.Add(records.data(), records.size());
    entryHash.Add(body.data(), body.size());
    std::string trailer(kCompanionTrailerBytes, '\0');
    PutU64(trailer, 0, count.value_or(Entries.size()));
    PutU64(trailer, 8, recordHash.Value());
    PutU64(trailer, 16, entryHash.Value());
    PutU64(trailer, 24, entryBytes.value_or(body.size()));
    return Header + body + trailer;
  }
};

// Texts that break a summary's number: too many digits, signs, separators, control bytes.
std::vector<std::string> HostileNumbers() {
  return {"99999999999999999999999",  "9,223,372,036,854,775,807", "9,223,372,036,854,775,808",
          "18,446,744,073,709,551,615", "-9,223,372,036,854,775,808", "-1",
          "1\x1B[2J\x07",               "",                           ",,,,",
          std::string(5000, '9'),       "12/34/56 99:99",             "\x01\x02\x03"};
}

// Replaces the text after the label of one line (or the whole line) of a summary.
void DamageSummary(FuzzRandom& r, std::string& sum) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < sum.size()) {
    size_t end = sum.find("\r\n", at);
    if (end == std::string::npos) end = sum.size();
    lines.push_back(sum.substr(at, end - at));
    at = end + 2;
  }
  if (lines.empty()) lines.push_back("");
  for (uint64_t k = 0, n = 1 + r.Below(3); k < n; ++k) {
    std::string& line = lines[r.Below(lines.size())];
    const size_t colon = line.find(':');
    const std::string number = r.Pick(HostileNumbers());
    if (colon != std::string::npos && !r.OneIn(4)) line = line.substr(0, colon + 1) + "  " + number;
    else line = number;
  }
  if (r.OneIn(5)) lines.resize(r.Below(lines.size() + 1));
  sum.clear();
  for (const std::string& line : lines) sum += line + "\r\n";
  if (!sum.empty() && r.OneIn(4)) sum.pop_back();
}

struct SnapshotCase {
  EngineFixture F;
  DataFiles Files = BuiltData();
  bool Windowed = false;  // one case in three also runs the windowed tracker
};

// The mutators: each damages the data folder's files and names itself.
std::string Mutate(FuzzRandom& r, DataFiles& files) {
  std::string& dat = files["SPWX.DAT"];
  std::string& dal = files["SPWX.DAL"];
  SnapshotCompanion c = SnapshotCompanion::Parse(dal);
  const size_t records = dat.size() / kRecordBytes;
  const uint64_t edge = r.Pick(EdgeValues());
  switch (r.Below(11)) {
    case 0: {
      // A record's length byte, cut-digits byte, size or date columns; trailer recomputed.
      const size_t at = r.Below(records) * kRecordBytes;
      const std::vector<std::string> sizes = {"99999999999", "-9999999999", "   1,2,3,4,", "\x01\x02\x03\x04       "};
      const std::vector<std::string> dates = {"13/45/99", "00/00/00", "ab/cd/ef", "12/31/\xFF\xFF"};
      switch (r.Below(4)) {
        case 0: dat[at] = static_cast<char>(edge); break;
        case 1: dat[at + kCutDigitsByte] = static_cast<char>(edge); break;
        case 2: dat.replace(at + kSizeColumn, kSizeWidth, r.Pick(sizes)); break;
        default: dat.replace(at + 63, 8, r.Pick(dates)); break;
      }
      dal = c.Encode(dat);
      return "snapshot record field, companion trailer recomputed";
    }
    case 1: DamageBytes(r, dat); return "snapshot bytes damaged";
    case 2: {
      for (uint64_t k = 0, n = 1 + r.Below(3); k < n; ++k) c.Entries[r.Below(c.Entries.size())].Size = edge;
      dal = c.Encode(dat);
      return "companion size " + std::to_string(edge) + ", trailer recomputed";
    }
    case 3: {
      const std::vector<std::string> texts = HostileTexts();
      const size_t which = r.Below(texts.size());
      PathEntry& e = c.Entries[r.Below(c.Entries.size())];
      e.Shared = r.OneIn(2) ? 0 : e.Shared;
      e.Rest = texts[which];
      dal = c.Encode(dat);
      return "companion path text " + std::to_string(which) + ", trailer recomputed";
    }
    case 4: {
      PathEntry& e = c.Entries[r.Below(c.Entries.size())];
      e.Shared = r.OneIn(2) ? edge : e.Shared + 1 + r.Below(100);
      dal = c.Encode(dat);
      return "companion shared prefix " + std::to_string(e.Shared) + ", trailer recomputed";
    }
    case 5: {
      const bool count = r.OneIn(2);
      dal = count ? c.Encode(dat, edge) : c.Encode(dat, std::nullopt, edge);
      return std::string("companion trailer ") + (count ? "count " : "entry bytes ") + std::to_string(edge);
    }
    case 6: DamageBytes(r, dal); return "companion bytes damaged";
    case 7: DamageSummary(r, files["SPWX.SUM"]); return "current summary lines";
    case 8: {
      // A generation's summary, or one for a generation that has no set.
      const int generation = 1 + static_cast<int>(r.Below(9));
      std::string& sum = files["SPWX" + std::to_string(generation) + ".SUM"];
      if (sum.empty()) sum = files["SPWX.SUM"];
      DamageSummary(r, sum);
      return "summary of generation " + std::to_string(generation);
    }
    case 9: {
      std::string& sum = files[r.OneIn(2) ? "SPWX.SUM" : "SPWX2.SUM"];
      if (r.OneIn(3)) sum.clear();
      else DamageBytes(r, sum);
      return "summary bytes damaged";
    }
    default: {
      // Two records and their entries change places: the order the merge relies on breaks.
      const size_t a = r.Below(records), b = r.Below(records);
      std::swap_ranges(dat.begin() + a * kRecordBytes, dat.begin() + (a + 1) * kRecordBytes,
                       dat.begin() + b * kRecordBytes);
      std::swap(c.Entries[a], c.Entries[b]);
      dal = c.Encode(dat);
      return "records reordered, trailer recomputed";
    }
  }
}

class QuietMonthProgress : public MonthStatisticsProgress {
 public:
  void Reached(int64_t, int64_t) override {}
  void ColumnError(const char*, int) override {}
};

// The month statistics and both month graphs (widest and thinnest bars), the trend
// summaries and their picture; the typed failures are outcomes.
void ReadGraphs(EngineFixture& f, Graphics& graphics) {
  try {
    QuietMonthProgress progress;
    const MonthStatistics stats = ReadMonthStatistics(*f.Drives, f.Time, "C:\\SPWK\\SPWX.DAT", kNow, progress);
    MonthView view;
    DrawMonthGraphs(graphics, stats, view, kNow);
    for (int i = 0; i < 30; ++i) ApplyMonthAction(view, MonthAction::Down);
    ApplyMonthAction(view, MonthAction::End);
    DrawMonthGraphs(graphics, stats, view, kNow);
  } catch (const IoFailure&) {
  } catch (const Fatal&) {
  }
  try {
    DrawTrendPicture(graphics, ComputeTrendData(ReadTrendSummaries(*f.Drives, f.Time, 'C')));
  } catch (const IoFailure&) {
  } catch (const Fatal&) {
  }
}

class FixedRandom : public RandomSource {
 public:
  int Below(int) override { return 0; }
};

// The windowed tracker on the damaged files, its graphs drawn into a surface that shows
// nothing: the trend graph, the month graphs with a listing, the current set's windows, the
// directory summary and a generation's set, then the keys run out.
void RunWindowed(EngineFixture& f, Graphics& graphics) {
  namespace kb = tv::kb;
  f.Backend.PaceInput();
  for (uint16_t key : {kb::F(9), uint16_t{0x2D78}, kb::ShiftF(9), uint16_t{0x0231}, uint16_t{0x2D78}, kb::kEsc,
                       kb::F(4), kb::kEnter, kb::kPgDn, kb::kEnd, kb::ShiftF(4), kb::F(4), kb::kDown, kb::kDown,
                       kb::kEnter, kb::kPgDn})
    f.Backend.PushKey(static_cast<uint8_t>(key & 0xFF), static_cast<uint8_t>(key >> 8));
  MemoryPrinter lpt1;
  FixedMemoryGauge memory{123456789};
  FixedRandom random;
  ScreenGraphs graphs(*f.Sys, graphics);
  TrackerServices services{*f.Sys, lpt1, memory, random, graphs, ServiceColors{}};
  int64_t millis = 0;
  tv::Application::Options options;
  options.Millis = [&millis] { return millis += 1000; };
  try {
    TrackerApp app(services, options);
    app.Run();
  } catch (const InputExhausted&) {
  } catch (const IoFailure&) {
  } catch (const Fatal&) {
  }
}

FuzzCase MakeSnapshotCase() {
  auto c = std::make_shared<SnapshotCase>();
  return FuzzCase{
      [c](FuzzRandom& r) {
        MakeTree(c->F, 4);
        const std::string mutator = Mutate(r, c->Files);
        for (const auto& [name, bytes] : c->Files) c->F.WriteHost("SPWK/" + name, bytes);
        c->Windowed = r.OneIn(3);
        return mutator + (c->Windowed ? ", windowed" : "");
      },
      [c] {
        EngineFixture& f = c->F;
        NullPresenter shown;
        Graphics graphics(f.Env, shown);
        if (graphics.OpenGraphics() <= 0) return std::string("graphics did not open");
        ReadGraphs(f, graphics);
        if (c->Windowed) RunWindowed(f, graphics);
        f.Time.Set(DosDateTime{2026, 3, 9, 8, 0, 0});
        try {
          // Chunks of a few records: the sort merges several of them.
          NullProgress quiet;
          std::vector<std::string> summary;
          RunBatchNewStatistics(*f.Sys, quiet, summary, EngineOptions{.ChunkRecords = 4, .Threads = 2});
        } catch (const IoFailure&) {
        } catch (const Fatal&) {
        }
        ReadGraphs(f, graphics);
        return std::string();
      }};
}

class SnapshotFuzz : public ::testing::TestWithParam<int> {};

TEST_P(SnapshotFuzz, DamagedSnapshotsCompanionsAndSummariesThroughTheReaders) {
  ASSERT_TRUE(BuiltData().count("SPWX.DAL") && BuiltData().count("SPWX3.SUM"));
  const int ran = RunFuzzCases("snapshot", "snapshot_fuzz_tests", kCases, FuzzSlice{GetParam(), kShards},
                               kHangSeconds, MakeSnapshotCase);
  std::printf("%d cases\n", ran);
}

INSTANTIATE_TEST_SUITE_P(Slices, SnapshotFuzz, ::testing::Range(0, kShards));

}  // namespace
}  // namespace spw::test
