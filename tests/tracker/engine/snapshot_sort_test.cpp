#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/tracker/engine/engine_fixture.h"
#include "common/screen_services.h"
#include "tracker/engine/snapshot_sort.h"

namespace spw::test {
namespace {

std::vector<SnapshotRecord> RandomRecords(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  const std::vector<std::string> dirs = {"C:\\", "C:\\DOS\\", "C:\\DOS\\BIN\\", "C:\\\x82T\xE9\\", "C:\\Z\\"};
  std::vector<SnapshotRecord> out;
  for (size_t i = 0; i < n; ++i) {
    const std::string name = "F" + std::to_string(rng() % (n / 2 + 1)) + ".TXT";  // duplicates too
    out.push_back(FileRecord(dirs[rng() % dirs.size()], name, rng() % 5000, DosDate(2020, 1 + rng() % 12, 1), 0));
  }
  return out;
}

std::vector<std::string> Texts(const std::vector<SnapshotRecord>& records) {
  std::vector<std::string> out;
  for (const SnapshotRecord& r : records) out.emplace_back(reinterpret_cast<const char*>(r.Bytes), kRecordBytes);
  return out;
}

struct SortCase {
  size_t Records;
  uint32_t Chunk;
};

TEST(SortSnapshot, ChunkedSortEqualsOneInMemorySort) {
  for (const SortCase c : {SortCase{0, 7}, SortCase{1, 7}, SortCase{7, 7}, SortCase{50, 7}, SortCase{1500, 64},
                           SortCase{1500, kDefaultChunkRecords}}) {
    EngineFixture f(true, c.Chunk);
    std::vector<SnapshotRecord> records = RandomRecords(c.Records, 11);
    f.WriteRecords("SPWK/SPWX.TMP", records);
    SnapshotState state;
    RunScreen screen(f.Con, f.Random);
    SaveScreen(f.Con, screen.Saved());
    SortSnapshot(*f.Ctx, screen, state);

    std::stable_sort(records.begin(), records.end(), RecordLess);
    EXPECT_EQ(Texts(f.ReadRecords("SPWK/SPWX.DAT")), Texts(records)) << c.Records << " by " << c.Chunk;
    EXPECT_EQ(state.RecordsRead, static_cast<int64_t>(c.Records));
    EXPECT_FALSE(f.Exists("SPWK/SPWX.TMP"));
    EXPECT_FALSE(f.Exists("SPWK/SPWX1X.TMP"));
    EXPECT_FALSE(f.Exists("SPWK/SPWX2X.TMP"));
  }
}

TEST(SortSnapshot, SortingBoxEvery700Records) {
  EngineFixture f(true, 64);
  f.WriteRecords("SPWK/SPWX.TMP", RandomRecords(1500, 3));
  f.Con.SetForeground(11);
  f.Con.SetBackground(1);
  SnapshotState state;
  RunScreen screen(f.Con, f.Random);
  SaveScreen(f.Con, screen.Saved());
  SortSnapshot(*f.Ctx, screen, state);
  // Forced boxes at 700 * 100 / 1500 = 46 % and 1400 * 100 / 1500 = 93 %; the first is
  // handed over at once (later ones when the pacing allows). The saved screen is back.
  bool sawFirst = false;
  for (size_t i = 0; i < f.Backend.Frames.size(); ++i) {
    const auto& frame = f.Backend.Frames[i];
    for (int row = 0; row < 25; ++row) {
      const size_t at = frame[row].find("Sorting...46%");
      if (at == std::string::npos) continue;
      sawFirst = true;
      EXPECT_EQ(frame[row - 1].substr(at - 2, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
      EXPECT_EQ(frame[row].substr(at - 2, 16), "\xB3 Sorting...46%\xB3");
      EXPECT_EQ(f.Backend.FrameCells[i][row * 80 + at].Attr, 0x1E | 0x80);  // blinking yellow on blue
    }
  }
  EXPECT_TRUE(sawFirst);
  EXPECT_EQ(f.Con.RowText(10), std::string(80, ' '));
}

// The in-memory sort of a big chunk takes a while: the last box of its reading is on the
// terminal during it, not the screen of the walk.
TEST(SortSnapshot, LastBoxOfAChunkIsShownWhileItSorts) {
  EngineFixture f;
  f.WriteRecords("SPWK/SPWX.TMP", RandomRecords(1500, 3));
  SnapshotState state;
  RunScreen screen(f.Con, f.Random);
  SaveScreen(f.Con, screen.Saved());
  SortSnapshot(*f.Ctx, screen, state);
  bool sawLast = false;
  for (const auto& frame : f.Backend.Frames) {
    for (const std::string& row : frame) sawLast = sawLast || row.find("Sorting...93%") != std::string::npos;
  }
  EXPECT_TRUE(sawLast);
}

TEST(SortSnapshot, MissingWalkFileEndsTheProgramWithItsMessage) {
  EngineFixture f;
  SnapshotState state;
  RunScreen screen(f.Con, f.Random);
  EXPECT_EXIT(SortSnapshot(*f.Ctx, screen, state), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(f.Exists("SPWK/SPWX.DAT"));
  EXPECT_FALSE(f.Exists("SPWK/SPWX1X.TMP"));
}

TEST(SortSnapshot, NoBoxBelow700Records) {
  EngineFixture f;
  f.WriteRecords("SPWK/SPWX.TMP", RandomRecords(699, 5));
  SnapshotState state;
  RunScreen screen(f.Con, f.Random);
  SaveScreen(f.Con, screen.Saved());
  SortSnapshot(*f.Ctx, screen, state);
  for (const auto& frame : f.Backend.Frames) {
    for (const std::string& row : frame) EXPECT_EQ(row.find("Sorting"), std::string::npos);
  }
  EXPECT_EQ(f.ReadRecords("SPWK/SPWX.DAT").size(), 699u);
}

}  // namespace
}  // namespace spw::test
