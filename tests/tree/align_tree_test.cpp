#include <gtest/gtest.h>

#include <random>

#include "tests/tree/tree_fixture.h"
#include "tree/tree_prefix.h"

namespace spw {
namespace {

using test::TreeFixture;

// Writes the records as the scan draws them (depth 0 is the root), runs both passes over
// the file, and returns the names; also checks the prefixes drawn from the tree's shape.
std::vector<std::string> AlignBoth(const std::vector<std::pair<int, std::string>>& dirs) {
  TreeFixture fx;
  TreeMapFile tree(*fx.Sys);
  tree.SetName("C:\\SPW32.TRE");
  EXPECT_EQ(tree.Create(), 0);
  std::vector<int> depths;
  for (size_t i = 0; i < dirs.size(); ++i) {
    TreeRecord rec;
    const int d = dirs[i].first;
    rec.Name = d == 0 ? "\\ (ROOT)" : TreeName(ScanPrefix(d), dirs[i].second);
    rec.Path = "C:\\" + dirs[i].second;
    tree.WriteTreeRecord(static_cast<int64_t>(i), rec);
    depths.push_back(d == 0 ? 1 : d);
  }
  NullBuildProgress quiet;
  AlignTree(tree, depths, quiet);
  std::vector<std::string> names;
  std::vector<bool> later;
  for (size_t i = 0; i < dirs.size(); ++i) {
    TreeRecord rec;
    tree.ReadTreeRecord(static_cast<int64_t>(i), rec);
    names.push_back(rec.Name);
    const int d = dirs[i].first;
    if (d == 0) continue;
    later.resize(static_cast<size_t>(d));
    later[d - 1] = false;
    for (size_t j = i + 1; j < dirs.size() && dirs[j].first >= d; ++j)
      if (dirs[j].first == d) {
        later[d - 1] = true;
        break;
      }
    EXPECT_EQ(TreeName(AlignedPrefix(later, i + 1 == dirs.size()), dirs[i].second), rec.Name) << i;
  }
  return names;
}

TEST(AlignTree, TheExampleTree) {
  const auto names = AlignBoth({{0, ""}, {1, "A"}, {2, "A1"}, {2, "A2"}, {1, "B"}, {2, "B1"}, {3, "B1a"}, {2, "B2"}});
  const std::vector<std::string> want = {"\\ (ROOT)",
                                         "\xC3\xC4" "A",
                                         "\xB3 \xC3\xC4" "A1",
                                         "\xB3 \xC0\xC4" "A2",
                                         "\xC0\xC4" "B",
                                         "  \xC3\xC4" "B1",
                                         "  \xB3 \xC0\xC4" "B1a",
                                         "  \xC0\xC4" "B2"};
  EXPECT_EQ(names, want);
}

TEST(AlignTree, RootAloneAndNamesHoldingLineCharacters) {
  EXPECT_EQ(AlignBoth({{0, ""}}), std::vector<std::string>{"\\ (ROOT)"});
  const auto names = AlignBoth({{0, ""}, {1, "\xB3X\xC3"}, {2, "\xC3\xC0"}});
  EXPECT_EQ(names[1], "\xC0\xC4\xB3X\xC3");
  EXPECT_EQ(names[2], "  \xC0\xC4\xC3\xC0");
}

TEST(AlignTree, DeepAndRandomTreesMatchTheShapeRule) {
  std::vector<std::pair<int, std::string>> chain{{0, ""}};
  for (int d = 1; d <= 40; ++d) chain.push_back({d, "D" + std::to_string(d)});
  chain.push_back({3, "SIDE"});
  AlignBoth(chain);
  chain.pop_back();  // the last record deeper than the name field holds its own group
  AlignBoth(chain);

  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::pair<int, std::string>> dirs{{0, ""}};
    int depth = 0;
    for (int i = 0; i < 60; ++i) {
      depth = std::uniform_int_distribution<int>(1, depth + 1)(random);
      dirs.push_back({depth, "N" + std::to_string(i)});
    }
    AlignBoth(dirs);
  }
}

}  // namespace
}  // namespace spw
