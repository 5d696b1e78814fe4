// Chart tables and pie slices from trees held in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/chart_table.h"
#include "charts/slices.h"
#include "tests/charts/fake_chart_records.h"

namespace spw::test {
namespace {

// C:\ 10, A 100 (A\X 5, A\X\Y 7), B 50, B2 30 (a name that starts like B's path).
FakeChartRecords SmallTree() {
  // The two numbers are the own size and the stored branch directory count, and a directory's
  // position is its record number: A is 1, Y is 3, B2 is 5. The own sizes add up to 202, the total
  // that the modes covering the whole tree must reach.
  return FakeChartRecords({{"C:\\", 10, 6},
                           {"C:\\A", 100, 3},
                           {"C:\\A\\X", 5, 2},
                           {"C:\\A\\X\\Y", 7, 1},
                           {"C:\\B", 50, 1},
                           {"C:\\B2", 30, 1}});
}

std::vector<ChartEntry> Entries(const ChartTable& t) { return t.Entries; }

// Comparing the labels as one list checks the order of the slices as well as their presence.
std::vector<std::string> Labels(const std::vector<Slice>& slices) {
  std::vector<std::string> out;
  for (const Slice& s : slices) out.push_back(s.Label);
  return out;
}

TEST(CollectChartData, EachModeCountsItsDirectoriesLargestFirst) {
  struct Case {
    const char* Name;
    ChartMode Mode;
    int64_t Highlighted;
    // Pairs of record number and size in the expected order.
    std::vector<ChartEntry> Expected;
    int64_t Total;
  };
  // In first level mode A's entry is 100 + 5 + 7 = 112, while X and Y stay in the table at 0, so
  // their sizes are not counted twice and the total is still 202. The root keeps just its own 10.
  // The branch of B must leave out B2, whose path begins with the same characters but has no
  // backslash after them.
  const std::vector<Case> cases = {
      {"all directories", ChartMode::AllDirectories, 3, {{1, 100}, {4, 50}, {5, 30}, {0, 10}, {3, 7}, {2, 5}}, 202},
      {"first level: branch totals, deeper ones 0", ChartMode::FirstLevel, 0,
       {{1, 112}, {4, 50}, {5, 30}, {0, 10}, {2, 0}, {3, 0}}, 202},
      {"branch of A", ChartMode::Branch, 1, {{1, 100}, {3, 7}, {2, 5}}, 112},
      {"branch of B stops at B2", ChartMode::Branch, 4, {{4, 50}}, 50},
      {"branch of the root is every directory", ChartMode::Branch, 0,
       {{1, 100}, {4, 50}, {5, 30}, {0, 10}, {3, 7}, {2, 5}}, 202},
  };
  for (const Case& c : cases) {
    FakeChartRecords tree = SmallTree();
    const ChartTable t = CollectChartData(tree, c.Mode, c.Highlighted);
    EXPECT_TRUE(Entries(t) == c.Expected) << c.Name;
    EXPECT_EQ(t.ChartTotal, c.Total) << c.Name;
  }
}

TEST(CollectChartData, BranchEndsAfterItsStoredDirectoryCount) {
  // Paths cut by the record's width make a later sibling look like a member of the branch;
  // the stored count of 2 ends the run before it.
  FakeChartRecords tree({{"C:\\", 0, 4}, {"C:\\LONG", 8, 2}, {"C:\\LONG\\S", 4, 1}, {"C:\\LONG\\T", 2, 1}});
  // Records 1 and 2 fill the stored count: 8 + 4 = 12.
  EXPECT_EQ(CollectChartData(tree, ChartMode::Branch, 1).ChartTotal, 12);
  // The paths alone take in T as well: 8 + 4 + 2 = 14. The tree is changed in place, so the table
  // has to be collected again.
  tree.Dirs[1].BranchDirCount = 0;  // not known: the paths decide
  EXPECT_EQ(CollectChartData(tree, ChartMode::Branch, 1).ChartTotal, 14);
}

TEST(SliceSelection, SixteenOrFewerEntriesEachGetASlice) {
  // The root comes on top of the 15 sizes, which makes 16 entries, the largest table that needs no
  // ALL OTHER slice.
  FakeChartRecords tree = FlatTree(0, std::vector<int64_t>(15, 10));
  const ChartTable t = CollectChartData(tree, ChartMode::AllDirectories, 0);
  const std::vector<Slice> slices = SelectSlices(t, tree);
  ASSERT_EQ(slices.size(), 16u);
  for (const Slice& s : slices) EXPECT_EQ(s.Label.find("ALL OTHER"), std::string::npos);
  // The root's own size is 0, so it sorts last, yet it still gets a slice.
  EXPECT_DOUBLE_EQ(slices[15].Share, 0.0);
  EXPECT_EQ(slices[15].Label, "(ROOT)");
}

TEST(SliceSelection, SeventeenEntriesGiveFifteenSlicesAndAllOtherOfTwo) {
  std::vector<int64_t> sizes;
  // Sizes fall from 160 for D1 to 10 for D16, so the records already stand in chart order, except
  // for the root, which has 5 and goes last.
  for (int i = 16; i >= 1; --i) sizes.push_back(i * 10);
  FakeChartRecords tree = FlatTree(5, sizes);
  const ChartTable t = CollectChartData(tree, ChartMode::AllDirectories, 0);
  const std::vector<Slice> slices = SelectSlices(t, tree);
  ASSERT_EQ(slices.size(), 16u);
  EXPECT_EQ(slices[0].Label, "D1");
  EXPECT_EQ(slices[14].Label, "D15");
  EXPECT_EQ(slices[15].Label, "ALL OTHER (2)");
  // D16 with 10 and the root with 5 are left over: 15 of 1365, about 1.1%. That is less than D15's
  // 20, so ALL OTHER stays last here.
  EXPECT_NEAR(slices[15].Share, 100.0 * 15 / t.ChartTotal, 1e-9);
}

TEST(SliceSelection, EqualSharesAtTheBorderGoToTheLaterEntries) {
  // 20 equal shares of 5%: each entry after the 15th takes the first smallest slice, so the
  // last entry stands in slice 1's place; ALL OTHER holds 25% and comes first.
  FakeChartRecords tree = FlatTree(0, std::vector<int64_t>(19, 7));
  // Left at 0, the root would fall out of the tie and there would be 19 equal shares, not 20.
  tree.Dirs[0].OwnSize = 7;
  const ChartTable t = CollectChartData(tree, ChartMode::AllDirectories, 0);
  const std::vector<Slice> slices = SelectSlices(t, tree);
  ASSERT_EQ(slices.size(), 16u);
  EXPECT_EQ(slices[0].Label, "ALL OTHER (5)");
  EXPECT_NEAR(slices[0].Share, 25.0, 1e-9);
  const std::vector<std::string> labels = Labels(slices);
  const std::vector<std::string> rest(labels.begin() + 1, labels.end());
  // Counting from 0, entry 19 ends up in the first place and entries 1 to 14 keep theirs; entry 0
  // and entries 15 to 18 make up the five in ALL OTHER. Names are looked up through the table's
  // record numbers, so the test does not depend on how the tie was sorted.
  std::vector<std::string> expected{tree.Name(t.Entries[19].Record)};
  for (int i = 1; i < 15; ++i) expected.push_back(tree.Name(t.Entries[static_cast<size_t>(i)].Record));
  EXPECT_EQ(rest, expected);
}

TEST(SliceSelection, ZeroTotalSharesEquallyAndAllOtherHoldsTheRest) {
  FakeChartRecords tree = FlatTree(0, std::vector<int64_t>(19, 0));
  const ChartTable t = CollectChartData(tree, ChartMode::AllDirectories, 0);
  EXPECT_EQ(t.ChartTotal, 0);
  // There is no total to divide by, so each of the 20 entries gets 100 / 20 = 5%.
  EXPECT_DOUBLE_EQ(SliceShare(t, 1), 5.0);
  const std::vector<Slice> slices = SelectSlices(t, tree);
  EXPECT_EQ(slices[0].Label, "ALL OTHER (5)");
  EXPECT_NEAR(slices[0].Share, 25.0, 1e-9);
}

TEST(SliceSelection, FirstLevelZerosHaveNoShareButCountInAllOther) {
  // Root, 3 first-level directories, each with 5 subdirectories: 19 entries, 15 of them 0.
  std::vector<FakeChartRecords::Dir> dirs{{"C:\\", 0, 0}};
  // T3's branch totals 300 + 5 x 3 = 315, T2's 210 and T1's 105, which gives shares of 50%, 33.3%
  // and 16.7%. T3 therefore leads although it is stored last.
  for (int a = 1; a <= 3; ++a) {
    dirs.push_back({"C:\\T" + std::to_string(a), 100 * a, 6});
    for (int b = 1; b <= 5; ++b) dirs.push_back({"C:\\T" + std::to_string(a) + "\\S" + std::to_string(b), a, 1});
  }
  FakeChartRecords tree(dirs);
  const ChartTable t = CollectChartData(tree, ChartMode::FirstLevel, 0);
  const std::vector<Slice> slices = SelectSlices(t, tree);
  ASSERT_EQ(slices.size(), 16u);
  EXPECT_EQ(slices[0].Label, "T3");
  // ALL OTHER counts entries, not bytes, so it names 4 directories even though its share is 0.
  EXPECT_EQ(slices[15].Label, "ALL OTHER (4)") << "19 entries less 15";
  for (size_t k = 3; k < 16; ++k) EXPECT_DOUBLE_EQ(slices[k].Share, 0.0) << k;
}

TEST(SliceSelection, LabelsAreCutToThirtyCharacters) {
  // Size 2 against the root's 1 puts the long name in slice 0.
  FakeChartRecords tree({{"C:\\", 1, 2}, {"C:\\" + std::string(40, 'n'), 2, 1}});
  const std::vector<Slice> slices = SelectSlices(CollectChartData(tree, ChartMode::AllDirectories, 0), tree);
  EXPECT_EQ(slices[0].Label, std::string(30, 'n'));
}

TEST(SliceSelection, OrderingIsStableAmongEqualShares) {
  std::vector<Slice> slices{{10, "a"}, {30, "b"}, {10, "c"}, {30, "d"}, {20, "e"}};
  // Sorts the vector in place. The pairs b, d and a, c must keep the order they came in; an
  // unstable sort would be free to swap either pair.
  OrderSlices(slices);
  EXPECT_EQ(Labels(slices), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
}

}  // namespace
}  // namespace spw::test
