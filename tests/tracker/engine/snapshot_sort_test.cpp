#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/dos/program_failure.h"
#include "tests/tracker/engine/engine_fixture.h"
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
                           SortCase{1500, 5}, SortCase{1500, kDefaultChunkRecords}}) {
    EngineFixture f(true, c.Chunk);
    std::vector<SnapshotRecord> records = RandomRecords(c.Records, 11);
    f.WriteRecords("SPWK/SPWX.TMP", records);
    SnapshotState state;
    SortSnapshot(*f.Ctx, state);

    std::stable_sort(records.begin(), records.end(), RecordLess);
    EXPECT_EQ(Texts(f.ReadRecords("SPWK/SPWXN.DAT")), Texts(records)) << c.Records << " by " << c.Chunk;
    EXPECT_EQ(state.RecordsRead, static_cast<int64_t>(c.Records));
    EXPECT_FALSE(f.Exists("SPWK/SPWX.TMP"));
    EXPECT_FALSE(f.Exists("SPWK/SPWX1X.TMP"));
    EXPECT_FALSE(f.Exists("SPWK/SPWX2X.TMP"));
  }
}

std::vector<std::string> Repeated(const std::string& event, size_t n) { return std::vector<std::string>(n, event); }

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The percentage every 700 records read (700 * 100 / 1500 = 46, 1400 * 100 / 1500 = 93),
// told before the chunk it falls in is sorted; one pacing call per chunk read.
TEST(SortSnapshot, ProgressEvery700RecordsAndOncePerChunk) {
  struct Case {
    size_t Records;
    uint32_t Chunk;
    std::vector<std::string> Events;
  };
  const std::vector<Case> cases = {
      {1500, 64,
       Joined({Repeated("pace", 10), {"sorting 46"}, Repeated("pace", 11), {"sorting 93"}, Repeated("pace", 3),
               {"sort done"}})},
      {1500, kDefaultChunkRecords, {"sorting 46", "sorting 93", "pace", "sort done"}},
      {1400, 700, {"sorting 50", "pace", "sorting 100", "pace", "sort done"}},
      {699, kDefaultChunkRecords, {"pace", "sort done"}},
      {0, kDefaultChunkRecords, {"pace", "sort done"}},
  };
  for (const Case& c : cases) {
    EngineFixture f(true, c.Chunk);
    f.WriteRecords("SPWK/SPWX.TMP", RandomRecords(c.Records, 3));
    SnapshotState state;
    SortSnapshot(*f.Ctx, state);
    EXPECT_EQ(f.Progress.Events, c.Events) << c.Records << " by " << c.Chunk;
  }
}

TEST(SortSnapshot, MissingWalkFileEndsTheProgramWithItsMessage) {
  EngineFixture f;
  SnapshotState state;
  try {
    SortSnapshot(*f.Ctx, state);
    ADD_FAILURE() << "sorted without a walk file";
  } catch (const Fatal& end) {
    EXPECT_EQ(end.ExitCode, 0);
    EXPECT_TRUE(end.Lines.empty());  // the message went to the progress, once
  }
  EXPECT_EQ(f.Progress.Events, std::vector<std::string>{"File \\SPWX.TMP does not exist or not in current directory."});
  EXPECT_FALSE(f.Exists("SPWK/SPWXN.DAT"));
  EXPECT_FALSE(f.Exists("SPWK/SPWX1X.TMP"));
}

}  // namespace
}  // namespace spw::test
