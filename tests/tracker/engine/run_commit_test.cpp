#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <set>

#include "tests/tracker/engine/tracked_drive.h"
#include "tracker/engine/report_text.h"
#include "tracker/engine/run_steps.h"

namespace spw::test {
namespace {

namespace fs = std::filesystem;

// The files of the data directory with their bytes, the work files of a run that did not
// finish aside.
std::map<std::string, std::string> CommittedFiles(const TrackedDrive& d) {
  static const std::set<std::string> work = {"SPWX.TMP",   "SPWX.TML",  "SPWX1X.TMP", "SPWX1X.TML", "SPWX2X.TMP",
                                             "SPWX2X.TML", "SPWXN.DAT", "SPWXN.DAL",  "SPWXN.ADD",  "SPWXN.CHG",
                                             "SPWXN.DEL",  "SPWXN.SUM"};
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(d.DataHost(""))) {
    const std::string name = e.path().filename().string();
    if (!work.count(name)) files[name] = ReadHostFile(e.path().string());
  }
  return files;
}

// A run stopped at any of its steps leaves the files of the last complete run as they
// were, generations included; the next run reports everything since that one.
TEST(RunCommit, RunStoppedAtAStepLeavesTheLastCompleteRun) {
  for (const char* step : {kStepWalk, kStepSort, kStepSnapshot, kStepReports, kStepSummary}) {
    TrackedDrive d;
    d.MakeFile("a.txt", 10);
    d.MakeFile("b.txt", 20);
    d.Run();
    d.MakeFile("c.txt", 30);
    d.Time.Set(DosDateTime{2026, 3, 5, 9, 0, 0});
    d.Run();
    const std::map<std::string, std::string> before = CommittedFiles(d);
    ASSERT_TRUE(before.count("SPWX1.ADD") && before.count("SPWX.DAL")) << step;

    d.MakeFile("d.txt", 40);
    d.MakeFile("a.txt", 15);
    fs::remove(d.Host("b.txt"));
    d.Env.Set(kStopAtVariable, step);
    d.Time.Set(DosDateTime{2026, 3, 6, 9, 0, 0});
    EXPECT_EXIT(d.Run(), ::testing::KilledBySignal(SIGKILL), "") << step;
    EXPECT_EQ(CommittedFiles(d), before) << step;

    d.Env.Set(kStopAtVariable, "");
    d.Time.Set(DosDateTime{2026, 3, 7, 9, 0, 0});
    const std::vector<std::string> summary = d.Run();
    EXPECT_EQ(d.Lines("SPWX.ADD"), (std::vector<std::string>{"03/05/26 09:00 thru 03/07/26 09:00", kRule, " ",
                                                              "Files added to directory C:",
                                                              "d.txt                40 01/01/25 12:00:00"}))
        << step;
    EXPECT_EQ(d.Lines("SPWX.DEL")[4], "b.txt                20 01/01/25 12:00:00") << step;
    EXPECT_EQ(d.Lines("SPWX.CHG")[5], "a.txt                15 01/01/25 12:00:00") << step;
    EXPECT_EQ(summary[2], "Prev Space in Use    :          60") << step;
    EXPECT_EQ(ReadHostFile(d.DataHost("SPWX1.ADD")), before.at("SPWX.ADD")) << step;
    EXPECT_EQ(ReadHostFile(d.DataHost("SPWX2.ADD")), before.at("SPWX1.ADD")) << step;
    EXPECT_FALSE(fs::exists(d.DataHost("SPWX3.ADD"))) << step;
    for (const char* gone : {"SPWX.TMP", "SPWXN.DAT", "SPWXN.ADD", "SPWXN.SUM", "SPWX.OLD"}) {
      EXPECT_FALSE(fs::exists(d.DataHost(gone))) << step << " " << gone;
    }
  }
}

// The data directory inside the walked tree is listed as a run that moves its files first
// sees it: the previous snapshot as SPWX.OLD, the sets one generation back, no current
// set, no companion or work file.
TEST(RunCommit, DataDirectoryIsListedUnderItsCommittedNames) {
  EngineFixture f;
  f.MakeFile("A.TXT", 1);
  RunBatchNewStatistics(*f.Sys);
  const uint64_t firstSnapshot = fs::file_size(f.Host("SPWK/SPWX.DAT"));
  const uint64_t firstSummary = fs::file_size(f.Host("SPWK/SPWX.SUM"));
  RunBatchNewStatistics(*f.Sys);
  std::map<std::string, int64_t> listed;
  for (const SnapshotRecord& r : f.ReadRecords("SPWK/SPWX.DAT")) {
    const std::string name = RecordName(r);
    if (name.rfind("C:\\SPWK\\", 0) == 0) listed[name.substr(8)] = RecordSize(r);
  }
  EXPECT_EQ(listed.size(), 6u);
  EXPECT_EQ(listed["SPWX.OLD"], static_cast<int64_t>(firstSnapshot));
  EXPECT_EQ(listed["SPWX1.SUM"], static_cast<int64_t>(firstSummary));
  for (const char* name : {"SPWX.TMP", "SPWX1.ADD", "SPWX1.CHG", "SPWX1.DEL"}) EXPECT_EQ(listed.count(name), 1u) << name;
  // Afterwards the directory holds what a run always left: the snapshot, its companion and
  // the sets.
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(f.Host("SPWK"))) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"SPWX.DAT", "SPWX.DAL", "SPWX.ADD", "SPWX.CHG", "SPWX.DEL", "SPWX.SUM",
                                          "SPWX1.ADD", "SPWX1.CHG", "SPWX1.DEL", "SPWX1.SUM"}));
}

}  // namespace
}  // namespace spw::test
