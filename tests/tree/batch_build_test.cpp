#include <gtest/gtest.h>

#include "tests/tree/tree_fixture.h"

namespace spw {
namespace {

using test::MakeTree;
using test::TreeFixture;

// The build without screens writes where the open step would look: the data directory's
// map, or the root's when there is no data directory.
TEST(BuildDriveTreeMap, BuildsWhereTheOpenStepLooksWithoutScreens) {
  TreeFixture fx;
  MakeTree(fx, {"A/B/", "A/f:10"});
  BuildDriveTreeMap(*fx.Sys, 'C', BuildOptions{});
  EXPECT_FALSE(fx.Exists("SPW32.TRE"));  // without SPWK: the fall-back folder, nothing in the tree
  EXPECT_EQ(test::ReadHostFile(fx.Drives->DataDirectoryHost('C') + "/SPW32.TRE").size(), 3u * kTreeRecordSize);

  fx.MakeDir("SPWK");
  BuildDriveTreeMap(*fx.Sys, 'C', BuildOptions{});
  EXPECT_EQ(fx.Records("SPWK/SPW32.TRE").size(), 4u);
  EXPECT_EQ(fx.Backend.Presents(), 0);  // nothing drawn, no countdown
}

}  // namespace
}  // namespace spw
