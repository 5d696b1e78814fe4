#include <gtest/gtest.h>

#include "tests/tracker/ui/run_screen_fixture.h"
#include "textui/saved_text_screen.h"
#include "textui/screen_pacer.h"
#include "textui/screen_services.h"
#include "tracker/engine/snapshot_sort.h"
#include "tracker/ui/progress_box.h"

namespace spw::test {
namespace {

// Hands out the given numbers in turn and keeps the ranges asked for.
class ListedRandom : public RandomSource {
 public:
  explicit ListedRandom(std::vector<int> values) : values_(std::move(values)) {}
  int Below(int n) override {
    Ranges.push_back(n);
    return values_[next_++ % values_.size()];
  }
  std::vector<int> Ranges;

 private:
  std::vector<int> values_;
  size_t next_ = 0;
};

// Every 900th call draws the box at (1 + first number, 3 + second number) over the saved
// screen; a forced call draws "Sorting..." at once.
TEST(ProgressBox, EveryNineHundredthCallAtTheRandomPlace) {
  RecordingBackend backend;
  Console con(backend);
  con.Screen().GotoCell(1, 10);
  con.Screen().Write("saved line");
  SavedTextScreen saved;
  saved.Save(con.Screen());
  con.Screen().GotoCell(1, 12);
  con.Screen().Write("drawn after the save");
  ListedRandom random({5, 2, 59, 16});
  ScreenPacer pacer(con);
  ProgressBox box(con.Screen(), random, pacer, saved);
  for (int i = 0; i < 899; ++i) box.Show(0);
  EXPECT_TRUE(random.Ranges.empty());
  EXPECT_EQ(con.Screen().RowText(12).substr(0, 20), "drawn after the save");
  box.Show(0);
  EXPECT_EQ(random.Ranges, (std::vector<int>{60, 17}));
  EXPECT_EQ(con.Screen().RowText(5).substr(5, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
  EXPECT_EQ(con.Screen().RowText(6).substr(5, 16), "\xB3 Comparing... \xB3");
  EXPECT_EQ(con.Screen().RowText(7).substr(5, 16), "\xC0" + std::string(14, '\xC4') + "\xD9");
  EXPECT_EQ(con.Screen().RowText(10).substr(0, 10), "saved line");
  EXPECT_EQ(con.Screen().RowText(12), std::string(80, ' '));
  box.Force();
  box.Show(46);
  EXPECT_EQ(con.Screen().RowText(20).substr(59, 16), "\xB3 Sorting...46%\xB3");
  EXPECT_EQ(con.Screen().RowText(6), std::string(80, ' '));
}

TEST(ProgressBox, SortingBoxEvery700Records) {
  ScreenRun r(true, 64);
  r.f.WriteRecords("SPWK/SPWX.TMP", NumberedRecords(1500));
  r.f.Con.Screen().SetForeground(11);
  r.f.Con.Screen().SetBackground(1);
  r.Screen.SnapshotStarting();
  SnapshotState state;
  SortSnapshot(r.Ctx, state);
  // Forced boxes at 700 * 100 / 1500 = 46 % and 1400 * 100 / 1500 = 93 %; the first is
  // handed over at once (later ones when the pacing allows). The saved screen is back.
  bool sawFirst = false;
  for (size_t i = 0; i < r.f.Backend.Frames.size(); ++i) {
    const auto& frame = r.f.Backend.Frames[i];
    for (int row = 0; row < 25; ++row) {
      const size_t at = frame[row].find("Sorting...46%");
      if (at == std::string::npos) continue;
      sawFirst = true;
      EXPECT_EQ(frame[row - 1].substr(at - 2, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
      EXPECT_EQ(frame[row].substr(at - 2, 16), "\xB3 Sorting...46%\xB3");
      EXPECT_EQ(r.f.Backend.FrameCells[i][row * 80 + at].Attr, 0x1E | 0x80);  // blinking yellow on blue
    }
  }
  EXPECT_TRUE(sawFirst);
  EXPECT_EQ(r.f.Con.Screen().RowText(10), std::string(80, ' '));
}

// The in-memory sort of a big chunk takes a while: the last box of its reading is on the
// terminal during it, not the screen of the walk.
TEST(ProgressBox, LastBoxOfAChunkIsShownWhileItSorts) {
  ScreenRun r;
  r.f.WriteRecords("SPWK/SPWX.TMP", NumberedRecords(1500));
  r.Screen.SnapshotStarting();
  SnapshotState state;
  SortSnapshot(r.Ctx, state);
  bool sawLast = false;
  for (const auto& frame : r.f.Backend.Frames) {
    for (const std::string& row : frame) sawLast = sawLast || row.find("Sorting...93%") != std::string::npos;
  }
  EXPECT_TRUE(sawLast);
}

TEST(ProgressBox, NoBoxBelow700Records) {
  ScreenRun r;
  r.f.WriteRecords("SPWK/SPWX.TMP", NumberedRecords(699));
  r.Screen.SnapshotStarting();
  SnapshotState state;
  SortSnapshot(r.Ctx, state);
  for (const auto& frame : r.f.Backend.Frames) {
    for (const std::string& row : frame) EXPECT_EQ(row.find("Sorting"), std::string::npos);
  }
  EXPECT_EQ(r.f.ReadRecords("SPWK/SPWXN.DAT").size(), 699u);
}

}  // namespace
}  // namespace spw::test
