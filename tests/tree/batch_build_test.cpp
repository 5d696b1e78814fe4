/*
 * Runs a batch build on a temporary drive and checks its exit code and where the map file lands.
 */
#include <gtest/gtest.h>

#include "tests/tree/tree_fixture.h"

namespace spw {
namespace {

using test::MakeTree;
using test::TreeFixture;

TEST(RunBatchBuild, BuildsTheNamedOrCurrentDriveWithoutScreens) {
  TreeFixture fx;
  MakeTree(fx, {"SPWK/", "A/B/", "A/f:10"});
  EXPECT_EQ(RunBatchBuild(*fx.Sys, "c:"), 0);
  EXPECT_EQ(fx.Records("SPWK/SPW32.TRE").size(), 4u);
  EXPECT_EQ(fx.Backend.Presents(), 0);  // nothing drawn, no countdown

  // The root, SPWK, A and A\B gave four records, so this directory makes five once "" has rebuilt
  // the map.
  fx.MakeDir("A/C");
  EXPECT_EQ(RunBatchBuild(*fx.Sys, ""), 0);
  EXPECT_EQ(fx.Records("SPWK/SPW32.TRE").size(), 5u);
  EXPECT_FALSE(fx.Exists("SPW32.TRE"));

  EXPECT_EQ(RunBatchBuild(*fx.Sys, "Q:"), 2);
  EXPECT_EQ(RunBatchBuild(*fx.Sys, "nonsense"), 2);
}

}  // namespace
}  // namespace spw
