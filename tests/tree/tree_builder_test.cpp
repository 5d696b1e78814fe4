#include <gtest/gtest.h>

#include <random>

#include "tests/tree/tree_fixture.h"
#include "common/number_text.h"
#include "tree/title_screen.h"

namespace spw {
namespace {

using test::MakeTree;
using test::TreeFixture;

const std::string kBlank12(12, ' ');

// Builds with both methods (and the fast one on one thread) and expects the same bytes;
// returns the records.
std::vector<TreeRecord> BuildBoth(TreeFixture& fx, const std::string& name = "C:\\SPW32.TRE") {
  const std::string reference = fx.Build(BuildMethod::Reference, false, name);
  const std::string fast = fx.Build(BuildMethod::Fast, false, name);
  EXPECT_EQ(fast.size(), reference.size());
  EXPECT_TRUE(fast == reference) << "fast and reference files differ";
  std::vector<TreeRecord> recs;
  for (size_t at = 0; at + kTreeRecordSize <= fast.size(); at += kTreeRecordSize) {
    TreeRecord rec;
    DecodeTreeRecord(reinterpret_cast<const uint8_t*>(fast.data() + at), rec);
    recs.push_back(rec);
  }
  return recs;
}

const TreeRecord* Find(const std::vector<TreeRecord>& recs, const std::string& path) {
  for (const TreeRecord& r : recs)
    if (r.Path == path) return &r;
  return nullptr;
}

TEST(BuildTreeMap, DriveWithoutSubdirectories) {
  TreeFixture fx;
  MakeTree(fx, {"f:10", "g:20"});
  const auto recs = BuildBoth(fx);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].Name, "\\ (ROOT)");
  EXPECT_EQ(recs[0].Path, "C:\\");
  EXPECT_EQ(recs[0].AttrChar, " ");
  EXPECT_EQ(recs[0].OwnSize, 30 + kTreeRecordSize);  // the finished tree-map file counts
  EXPECT_EQ(recs[0].FileCount, 3);
  EXPECT_EQ(recs[0].CumSizeText, kBlank12);
  EXPECT_EQ(recs[0].BranchDirCount, 1);
}

TEST(BuildTreeMap, SizesCountsAndTheDataDirectory) {
  TreeFixture fx;
  MakeTree(fx, {"A/f:100", "A/A1/g:5", "A/A2/", "B/B1/B1a/h:7", "B/B2/", "C/", "SPWK/SUB/x:3", "r:1"});
  const auto recs = BuildBoth(fx, "C:\\SPWK\\SPW32.TRE");
  ASSERT_EQ(recs.size(), 11u);
  const TreeRecord* a = Find(recs, "C:\\A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->OwnSize, 100);
  EXPECT_EQ(a->FileCount, 1);
  EXPECT_EQ(a->CumSizeText, "         105");
  EXPECT_EQ(a->BranchDirCount, 3);
  EXPECT_EQ(Find(recs, "C:\\A\\A2")->CumSizeText, kBlank12);
  EXPECT_EQ(Find(recs, "C:\\B")->CumSizeText, "           7");
  const TreeRecord* spwk = Find(recs, "C:\\SPWK");
  ASSERT_TRUE(spwk);
  EXPECT_EQ(spwk->OwnSize, 11 * kTreeRecordSize);  // recounted with the finished file
  EXPECT_EQ(spwk->FileCount, 1);
  EXPECT_EQ(recs[0].BranchDirCount, 11);
  EXPECT_EQ(recs[0].CumSizeText, NumberText(1 + 105 + 7 + 3 + 11 * kTreeRecordSize, 12));
}

// The data directory is found by its DOS name in any case, and only where the tree-map
// file lies: a host folder "spwk" serves as C:\SPWK; a second look-alike folder does not.
TEST(BuildTreeMap, DataDirectoryInAnyCaseIsRecounted) {
  TreeFixture fx;
  MakeTree(fx, {"spwk/x:3", "A/f:5"});
  fx.Mount();  // the drive system picks its data directory when made
  const auto recs = BuildBoth(fx, "C:\\SPWK\\SPW32.TRE");
  ASSERT_EQ(recs.size(), 3u);
  const TreeRecord* data = Find(recs, "C:\\spwk");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->OwnSize, 3 + 3 * kTreeRecordSize);
  EXPECT_EQ(data->FileCount, 2);
  EXPECT_EQ(recs[0].CumSizeText, NumberText(recs[0].OwnSize + 5 + 3 + 3 * kTreeRecordSize, 12));

  TreeFixture two;
  MakeTree(two, {"A/", "Spwk/y:1"});
  two.Mount();
  const std::string dataHost = two.Drives->DataDirectoryHost('C');
  two.MakeDir("SPWK");  // made after the data directory was chosen: an ordinary folder
  const auto both = BuildBoth(two, "C:\\SPWK\\SPW32.TRE");
  ASSERT_EQ(dataHost, two.Host("Spwk"));
  ASSERT_EQ(both.size(), 4u);
  EXPECT_EQ(Find(both, "C:\\Spwk")->OwnSize, 1 + 4 * kTreeRecordSize);
  EXPECT_EQ(Find(both, "C:\\SPWK")->OwnSize, 0);
}

TEST(BuildTreeMap, PathsLongerThanTheFieldKeepTheirWholeSubtree) {
  TreeFixture fx;
  std::string rel;
  for (int d = 1; d <= 45; ++d) {
    rel += (d > 1 ? "/" : "") + std::string("LONGNAME") + std::to_string(d);
    fx.MakeDir(rel);
  }
  fx.MakeFile(rel + "/deep.bin", 1000);
  fx.MakeFile(rel + "/deeper/also.bin", 24);
  fx.MakeDir("Z");
  const auto recs = BuildBoth(fx);
  ASSERT_EQ(recs.size(), 48u);
  EXPECT_EQ(recs[0].CumSizeText, NumberText(1024 + 48 * kTreeRecordSize, 12));
  EXPECT_EQ(recs[0].BranchDirCount, 48);
  for (const TreeRecord& r : recs) {
    EXPECT_LE(r.Path.size(), 66u);
    EXPECT_LE(r.Name.size(), 63u);
  }
  // The directory ten levels down: its cut path says little, its totals are whole.
  const auto deep = std::find_if(recs.begin(), recs.end(), [](const TreeRecord& r) {
    return r.BranchDirCount == 37;
  });
  ASSERT_NE(deep, recs.end());
  EXPECT_EQ(deep->CumSizeText, "       1,024");
  const auto bottom = std::find_if(recs.begin(), recs.end(), [](const TreeRecord& r) { return r.OwnSize == 1000; });
  ASSERT_NE(bottom, recs.end());
  EXPECT_EQ(bottom->FileCount, 1);
  EXPECT_EQ(bottom->BranchDirCount, 2);
  EXPECT_EQ(bottom->CumSizeText, "       1,024");
  EXPECT_EQ((bottom + 1)->OwnSize, 24);
}

// Sizes above the 32-bit fields: OwnSize saturates, the branch texts stay exact.
TEST(BuildTreeMap, SizesAboveTheStoredFieldShowInTheBranchText) {
  TreeFixture fx;
  MakeTree(fx, {"BIG/LEAF/vm.img:1", "BIG/g:2"});
  fx.Overlay.Overrides[fx.Host("BIG/LEAF/vm.img")].Size = 5'000'000'000;
  const auto recs = BuildBoth(fx);
  ASSERT_EQ(recs.size(), 3u);
  const TreeRecord* leaf = Find(recs, "C:\\BIG\\LEAF");
  EXPECT_EQ(leaf->OwnSize, 2'147'483'647);
  EXPECT_EQ(leaf->CumSizeText, "5,000,000,000");
  EXPECT_EQ(Find(recs, "C:\\BIG")->CumSizeText, "5,000,000,002");
}

TEST(BuildTreeMap, AttributesLabelsAndUnreadableDirectories) {
  TreeFixture fx;
  MakeTree(fx, {"HID/f:4", "ARC/g:8", "BAD/SUB/", "GONE/SUB/x:9", "OK/", "n:2"});
  fx.Overlay.Overrides[fx.Host("HID")].Attr = 0x12;
  fx.Overlay.Overrides[fx.Host("ARC")].Attr = 0x30;
  fx.Overlay.Extras[fx.Root()].push_back(ExtraEntry{"MYDISK", 0x08, 0});
  fx.Overlay.FailingDirs[fx.Host("BAD")] = 5;
  fx.Overlay.FailingDirs[fx.Host("GONE")] = 3;  // listed by its parent, gone when read
  const auto recs = BuildBoth(fx);
  ASSERT_EQ(recs.size(), 6u);  // the subdirectories of BAD and GONE are never seen
  EXPECT_EQ(Find(recs, "C:\\HID")->AttrChar, "\x12");
  EXPECT_EQ(Find(recs, "C:\\ARC")->AttrChar, "\x30");
  EXPECT_EQ(Find(recs, "C:\\ARC")->OwnSize, 8);
  EXPECT_EQ(Find(recs, "C:\\BAD")->OwnSize, 0);
  EXPECT_EQ(Find(recs, "C:\\BAD")->BranchDirCount, 1);
  EXPECT_EQ(Find(recs, "C:\\GONE")->CumSizeText, kBlank12);
  EXPECT_EQ(Find(recs, "C:\\GONE")->FileCount, 0);
  EXPECT_EQ(recs[0].FileCount, 2);  // n and the tree-map file; not the label, not ARC
}

TEST(BuildTreeMap, RandomTreesAndThreadCounts) {
  std::mt19937 random(5);
  TreeFixture fx;
  std::vector<std::string> dirs{""};
  for (int i = 0; i < 300; ++i) {
    const std::string parent = dirs[std::uniform_int_distribution<size_t>(0, dirs.size() - 1)(random)];
    const std::string dir = (parent.empty() ? "" : parent + "/") + "d" + std::to_string(i);
    fx.MakeDir(dir);
    dirs.push_back(dir);
    for (int f = 0; f < i % 4; ++f) fx.MakeFile(dir + "/f" + std::to_string(f), random() % 5000);
  }
  const auto recs = BuildBoth(fx);
  EXPECT_EQ(recs.size(), 301u);
  TreeMapFile tree(*fx.Sys);
  BuildOptions one;
  one.ShowScreens = false;
  one.Threads = 1;
  tree.Name = "C:\\SPW32.TRE";
  const std::string eight = fx.ReadHost("SPW32.TRE");
  BuildTreeMap(*fx.Sys, tree, fx.Fatal(), one);
  tree.Close();
  EXPECT_TRUE(fx.ReadHost("SPW32.TRE") == eight);
}

TEST(BuildTreeMap, TitleScreenAndTheFinalProgressListMatchBetweenMethods) {
  TreeFixture fx;
  for (int i = 0; i < 40; ++i) fx.MakeDir("DIRECTORY_WITH_A_NAME_" + std::to_string(i) + "/SUB");
  fx.Build(BuildMethod::Reference, true);
  const std::vector<Cell> reference = fx.Backend.Screen();
  fx.Build(BuildMethod::Fast, true);
  const std::vector<Cell> fast = fx.Backend.Screen();
  EXPECT_TRUE(fast == reference) << "final title screens differ";

  const auto cell = [&](int col, int row) { return fast[static_cast<size_t>((row - 1) * 80 + col - 1)]; };
  const auto text = [&](int col, int row, int n) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(cell(c, row).Ch);
    return s;
  };
  EXPECT_EQ(text(5, 1, 26), "   Spanwicke-Survey 3.2   ");
  EXPECT_EQ(cell(5, 2).Attr, 0x4E);
  EXPECT_EQ(cell(3, 4).Ch, 0xC9);
  EXPECT_EQ(cell(32, 23).Ch, 0xBC);
  EXPECT_EQ(cell(3, 4).Attr, 0x7F);
  EXPECT_EQ(text(9, 20, 17), "   Hidden Dirs   ");
  EXPECT_EQ(cell(9, 20).Attr, 0x20);
  EXPECT_EQ(cell(26, 20).Ch, 0xDC);
  EXPECT_EQ(cell(26, 20).Attr, 0x70);
  EXPECT_EQ(text(10, 21, 17), std::string(17, '\xDF'));
  EXPECT_EQ(cell(27, 21).Ch, ' ');
  EXPECT_EQ(cell(40, 1).Ch, 0xC9);
  EXPECT_EQ(cell(73, 23).Ch, 0xBC);
  EXPECT_EQ(cell(41, 2).Attr, 0x30);
  EXPECT_EQ(text(40, 25, 34), " Hit any key or click to continue ");
  EXPECT_EQ(cell(40, 25).Attr, 0x31);  // title colours of scheme 1
  EXPECT_EQ(cell(70, 22).Ch, '4');
  // The list ends with the aligning lines and the formatting banner (blinking blue).
  EXPECT_EQ(text(41, 14, 25), "      Formatting Tree ...");
  EXPECT_EQ(cell(47, 14).Attr, 0x80 | 0x30 | 1);
  EXPECT_EQ(text(41, 11, 32), std::string(32, '='));
  EXPECT_EQ(text(41, 2, 13), "  Aligning   ");
}

// A clock that moves on one second each time it is read.
class TickingClock : public Clock {
 public:
  DosDateTime Now() const override {
    ++seconds_;
    return LocalFromEpoch(seconds_);
  }
  int64_t NowEpoch() const override { return seconds_; }

 private:
  mutable int64_t seconds_ = 1'700'000'000;
};

TEST(TitleScreen, CountdownRunsOutOrEndsOnAKeyAndDropsPendingKeys) {
  TreeFixture fx;
  std::vector<uint8_t> before;
  fx.Con.WriteAttrText(1, 1, "USER", 4, 7, 0);
  TitleScreen screen(fx.Con, TitleColors{10, 7}, ProgressRefresh::Throttled);
  screen.Open();
  TickingClock clock;
  screen.Countdown(clock);
  EXPECT_EQ(fx.Con.CellAt(70, 22).Ch, '0');
  EXPECT_EQ(fx.Con.CellAt(40, 25).Attr, 0x7A);

  fx.Backend.PushText("abc");
  screen.Countdown(clock);
  EXPECT_FALSE(fx.Con.KeyWaiting());
  EXPECT_EQ(fx.Con.CellAt(70, 22).Ch, '4');

  fx.Backend.PushClick(10, 10);
  screen.Countdown(fx.Time);  // a standing clock: only the release ends it
  screen.Close();
  EXPECT_EQ(fx.Con.RowText(1).substr(0, 4), "USER");
}

TEST(ProgressArea, ThrottledListShowsWhatWritingEveryLineShows) {
  TreeFixture a, b;
  ProgressArea every(a.Con, 41, 2, 72, 15, 0, 3, ProgressRefresh::EveryLine);
  ProgressArea throttled(b.Con, 41, 2, 72, 15, 0, 3, ProgressRefresh::Throttled);
  // The console writing the same printable lines in a window is the model.
  TreeFixture c;
  c.Con.SetWindow(41, 2, 72, 15);
  c.Con.SetForeground(0);
  c.Con.SetBackground(3);
  c.Con.ClearWindow();
  std::mt19937 random(2);
  for (int i = 0; i < 120; ++i) {
    const std::string line(random() % 70, static_cast<char>('A' + i % 26));
    const int fg = i % 7 == 0 ? 129 : 0;
    every.AddLine(line, fg, 3);
    throttled.AddLine(line, fg, 3);
    c.Con.SetForeground(fg);
    c.Con.WriteLine(line);
    if (i == 5 || i == 117) {
      throttled.Show();
      every.Show();
      for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
          ASSERT_EQ(a.Con.CellAt(col, row), b.Con.CellAt(col, row)) << col << "," << row << " at " << i;
          ASSERT_EQ(a.Con.CellAt(col, row), c.Con.CellAt(col, row)) << col << "," << row << " at " << i;
        }
    }
  }
}

}  // namespace
}  // namespace spw

namespace spw {
namespace {

TEST(BuildTreeMap, ControlAndForeignCharactersInNamesAndLookAlikeNames) {
  TreeFixture fx;
  MakeTree(fx, {"a\nb/f:1", "\xE6\x97\xA5\xE6\x9C\xAC/x/g:5", "\xE4\xB8\xAD\xE5\x9B\xBD/y/h:7"});
  const auto recs = BuildBoth(fx);
  ASSERT_EQ(recs.size(), 6u);
  ASSERT_TRUE(Find(recs, "C:\\a\nb"));
  EXPECT_EQ(Find(recs, "C:\\a\nb")->OwnSize, 1);
  // Two host names with the same DOS name "??" keep their own subtrees and totals.
  std::vector<std::string> totals;
  for (const TreeRecord& r : recs)
    if (r.Path == "C:\\??") totals.push_back(r.CumSizeText);
  std::sort(totals.begin(), totals.end());
  EXPECT_EQ(totals, (std::vector<std::string>{"           5", "           7"}));
}

}  // namespace
}  // namespace spw

namespace spw {
namespace {

// SPW_TREE_COMPARE=<host folder>: both methods on a real tree (for example one made by the
// benchmark's generator), the tree-map kept in a temporary data folder. Skipped otherwise.
TEST(BuildTreeMap, FastEqualsReferenceOnAGivenTree) {
  const char* given = std::getenv("SPW_TREE_COMPARE");
  if (!given || !*given) GTEST_SKIP() << "SPW_TREE_COMPARE not set";
  TreeFixture fx;  // for its console, clock and a temporary folder
  DriveEntry c;
  c.Letter = 'C';
  c.Root = given;
  c.Free = 1'000'000'000;
  c.Data = fx.Host("data");
  fx.MakeDir("data");
  DriveSystem drives({c}, fx.Env);
  System sys{fx.Con, drives, fx.Time, fx.Env, fx.Exec};
  std::string bytes[2];
  for (BuildMethod method : {BuildMethod::Reference, BuildMethod::Fast}) {
    TreeMapFile tree(sys);
    tree.Drive = 'C';
    tree.Name = "C:\\SPWK\\SPW32.TRE";
    BuildOptions options;
    options.Method = method;
    options.ShowScreens = false;
    BuildTreeMap(sys, tree, fx.Fatal(), options);
    tree.Close();
    bytes[method == BuildMethod::Fast] = fx.ReadHost("data/SPW32.TRE");
  }
  EXPECT_EQ(bytes[0].size(), bytes[1].size());
  EXPECT_TRUE(bytes[0] == bytes[1]) << "fast and reference files differ";
}

}  // namespace
}  // namespace spw
