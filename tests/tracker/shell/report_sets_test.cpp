#include "tracker/shell/report_sets.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_file.h"
#include "tests/tracker/engine/engine_fixture.h"

namespace spw::test {
namespace {

void MakeSet(EngineFixture& fx, const std::string& stem, int month, int day, int hour, int minute) {
  for (const char* ext : {"ADD", "CHG", "DEL", "SUM"}) fx.WriteHost("SPWK/" + stem + "." + ext, "x\r\n");
  ASSERT_EQ(SetFileTime(*fx.Drives, "\\SPWK\\" + stem + ".ADD", DosDate(2026, month, day), DosTime(hour, minute, 0)), 0);
}

TEST(ReportSetsTest, ListsTheSetsNewestFirstByTheirOwnGenerationNumbers) {
  EngineFixture fx;
  MakeSet(fx, "SPWX", 3, 4, 10, 20);
  MakeSet(fx, "SPWX1", 3, 3, 9, 5);
  MakeSet(fx, "SPWX3", 12, 31, 23, 59);  // generation 2 deleted by hand
  MakeSet(fx, "SPWX11", 1, 2, 0, 0);
  fx.WriteHost("SPWK/SPWX5.SUM", "no ADD file: no set\r\n");

  const std::vector<ReportSetEntry> entries = ReportSetEntries(*fx.Drives);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Text, "Current        03/04/26 10:20");
  EXPECT_EQ(entries[1].Text, "Generation 01 03/03/26 09:05");
  EXPECT_EQ(entries[2].Text, "Generation 03 12/31/26 23:59");
  EXPECT_EQ(entries[3].Text, "Generation 11 01/02/26 00:00");
  EXPECT_EQ(SetNumberOf(entries[2].Generation), 4);
  EXPECT_EQ(ReportSetPaths(4),
            (std::array<std::string, 4>{"\\SPWK\\SPWX3.SUM", "\\SPWK\\SPWX3.ADD", "\\SPWK\\SPWX3.CHG", "\\SPWK\\SPWX3.DEL"}));
  EXPECT_EQ(ReportSetPaths(1)[0], "\\SPWK\\SPWX.SUM");
}

TEST(ReportSetsTest, NoCurrentAddFileMeansNoStatistics) {
  EngineFixture fx(false);
  EXPECT_FALSE(StatisticsExist(*fx.Drives));
  EXPECT_TRUE(ReportSetEntries(*fx.Drives).empty());
  fx.MakeDir("SPWK");
  fx.Drives->LookForDataFolders();  // as the next run does: the folder the user made is the data folder
  fx.WriteHost("SPWK/SPWX.ADD", "");
  EXPECT_TRUE(StatisticsExist(*fx.Drives));
}

}  // namespace
}  // namespace spw::test
