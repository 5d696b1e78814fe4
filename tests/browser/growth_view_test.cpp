// The growth view (F6) on a drive changed between two builds: the rows show each
// directory's change since the previous map, new directories marked, the previous map's
// date in the column titles and the drive's change on the totals line; F6 again brings the
// map's figures back, and keys work in either view.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/spwk_program.h"
#include "platform/console/pc_keys.h"
#include "tests/browser/browser_fixture.h"
#include "browser/top_growers.h"
#include "tree/previous_map.h"
#include "tree/tree_builder.h"
#include "tree/tree_facts.h"
#include "tree/tree_records.h"

namespace spw::test {
namespace {

constexpr uint8_t kF6 = scan::kF1 + 5;

TEST(GrowthView, ChangesSinceThePreviousMapAndBack) {
  BrowserFixture fx;
  fx.MakeDir("SPWK");
  fx.MakeFile("DOS/a.exe", 5000);
  fx.MakeFile("DOS/BIN/b.com", 700);
  fx.MakeFile("UTIL/z.com", 1200);
  fx.MakeFile("GAMES/chess/c.dat", 40000);
  fx.BuildTreeMapOfDrive();
  fx.Time.Set(DosDateTime{2026, 3, 6, 9, 0, 0});
  fx.MakeFile("DOS/b.exe", 3000);
  fx.MakeFile("DOS/BIN/b.com", 100);
  std::filesystem::remove_all(fx.Host("GAMES"));
  fx.MakeFile("NEW/n.dat", 777);
  fx.BuildTreeMapOfDrive();

  std::vector<std::string> screens;
  fx.Commands.OnDrill = [&](const CommandInput&) { screens.push_back(fx.ScreenText()); };
  fx.Backend.PushKey(0, kF6);
  fx.Backend.PushKey(0, scan::kDown);
  fx.Backend.PushKey('\r', scan::kEnter);
  fx.Backend.PushKey(0, kF6);
  fx.Backend.PushKey('\r', scan::kEnter);
  fx.Backend.PushKey(0x1B, scan::kEsc);
  RunSpwk(*fx.Sys, fx.Commands, std::nullopt);
  ASSERT_EQ(screens.size(), 2u);
  ExpectGolden("growth_view.txt", screens[0]);
  EXPECT_NE(screens[1].find("(AO 03/06/26)"), std::string::npos) << screens[1];
  EXPECT_EQ(screens[1].find("SINCE"), std::string::npos) << screens[1];
  EXPECT_NE(screens[1].find("Total 2,000,000"), std::string::npos) << screens[1];
  EXPECT_EQ(fx.Commands.DrillDirs, (std::vector<std::string>{"C:\\DOS", "C:\\DOS"}));
}

TEST(GrowthView, WithoutAPreviousMapItSaysSo) {
  BrowserFixture fx;
  fx.MakeDir("SPWK");
  fx.MakeFile("DOS/a.exe", 5000);
  fx.BuildTreeMapOfDrive();
  std::string screen;
  fx.Commands.OnDrill = [&](const CommandInput&) { screen = fx.ScreenText(); };
  fx.Backend.PushKey(0, kF6);
  fx.Backend.PushKey('\r', scan::kEnter);  // the box's Ok
  fx.Backend.PushKey('\r', scan::kEnter);  // the drill-down of the root
  fx.Backend.PushKey(0x1B, scan::kEsc);
  RunSpwk(*fx.Sys, fx.Commands, std::nullopt);
  EXPECT_NE(screen.find("(AO "), std::string::npos) << screen;
}

// Two builds of a drive: a branch grown, one shrunk, one new, one removed.
void ChangedDrive(BrowserFixture& fx) {
  fx.MakeDir("SPWK");
  fx.MakeFile("DOS/a.exe", 5000);
  fx.MakeFile("DOS/BIN/b.com", 700);
  fx.MakeFile("UTIL/z.com", 1200);
  fx.MakeFile("GAMES/chess/c.dat", 40000);
  fx.MakeFile("GAMES/go/g.dat", 10);
  fx.BuildTreeMapOfDrive();
  fx.MakeFile("DOS/b.exe", 3000);
  fx.MakeFile("DOS/BIN/b.com", 100);
  fx.MakeFile("UTIL/z.com", 1000);
  std::filesystem::remove_all(fx.Host("GAMES"));
  fx.MakeFile("NEW/deeper/n.dat", 777);
  fx.BuildTreeMapOfDrive();
}

TEST(TopGrowers, LargestGrowthFirstThenTheRemovedByTheirLoss) {
  BrowserFixture fx;
  ChangedDrive(fx);
  TreeMapFile map(*fx.Sys);
  map.SetName(DataDirTreeMapName('C'));
  ASSERT_EQ(map.Open(), 0);
  TreeFacts facts(*fx.Sys, map);
  facts.Attach();
  TreeMapRecords records(facts);
  PreviousMap previous;
  ASSERT_TRUE(previous.Load(*fx.Sys, map.Name()));
  std::vector<std::string> lines;
  for (const Grower& g : TopGrowers(records, previous)) lines.push_back(GrowerLine(g));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "         +2,400  C:\\DOS",
                       "           +777  C:\\NEW",  // new: its whole branch, before the one below it
                       "           +777  C:\\NEW\\deeper",
                       "        -40,010  C:\\GAMES (removed)",
                       "        -40,000  C:\\GAMES\\chess (removed)",
                       "            -10  C:\\GAMES\\go (removed)",
                   }));
}

TEST(TopGrowers, EnterPlacesTheTreeScreenOnTheChosenDirectory) {
  BrowserFixture fx;
  ChangedDrive(fx);
  fx.Backend.PushKey(0, scan::kF1 + 8);
  fx.Backend.PushKey(0, scan::kDown);
  fx.Backend.PushKey(0, scan::kDown);
  fx.Backend.PushKey('\r', scan::kEnter);  // C:\NEW\DEEPER
  fx.Backend.PushKey('\r', scan::kEnter);  // its drill-down
  fx.Backend.PushKey(0x1B, scan::kEsc);
  RunSpwk(*fx.Sys, fx.Commands, std::nullopt);
  EXPECT_EQ(fx.Commands.DrillDirs, (std::vector<std::string>{"C:\\NEW\\deeper"}));
}

}  // namespace
}  // namespace spw::test
