#include <gtest/gtest.h>

#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/batch_run.h"
#include "tracker/engine/new_statistics.h"

namespace spw::test {
namespace {

// The engine draws nothing: two whole runs leave the console as it was and hand it no
// screen; what the run did is only told to the progress.
TEST(RunNewStatistics, DrawsNothingAndEndsWithRunDone) {
  EngineFixture f(false);
  f.MakeFile("A.TXT", 1);
  f.Con.Screen().SetForeground(14);
  f.Con.Screen().GotoCell(7, 9);
  std::vector<std::string> rowsBefore;
  for (int row = 1; row <= 25; ++row) rowsBefore.push_back(f.Con.Screen().RowText(row));
  EXPECT_EQ(RunBatchNewStatistics(*f.Sys).size(), 9u);
  f.MakeFile("B.TXT", 2);
  std::vector<std::string> summary;
  EXPECT_TRUE(RunBatchNewStatistics(*f.Sys, f.Progress, summary));
  EXPECT_EQ(summary.size(), 9u);
  EXPECT_TRUE(f.Backend.Frames.empty());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.Con.Screen().RowText(row), rowsBefore[row - 1]) << row;
  EXPECT_EQ(f.Con.Screen().CursorCol(), 7);
  EXPECT_EQ(f.Con.Screen().CursorRow(), 9);
  EXPECT_EQ(f.Con.Screen().Foreground(), 14);
  EXPECT_EQ(f.Progress.Events.back(), "run done");
  EXPECT_EQ(f.Progress.asked, 0);  // the first run made the data directory without asking
}

}  // namespace
}  // namespace spw::test
