#include "apps/spwk_build.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/tree/tree_fixture.h"

namespace spw {
namespace {

using test::MakeTree;
using test::TreeFixture;

struct Outcome {
  int Code;
  std::string Out, Err;
};

Outcome Build(TreeFixture& fx, const std::string& drive) {
  std::ostringstream out, err;
  const int code = RunBuildCommand(*fx.Sys, drive, out, err);
  return Outcome{code, out.str(), err.str()};
}

TEST(RunBuildCommand, BuildsTheNamedOrCurrentDriveAndRefusesOthers) {
  TreeFixture fx;
  MakeTree(fx, {"SPWK/", "A/B/", "A/f:10"});
  const Outcome named = Build(fx, "c:");
  EXPECT_EQ(named.Code, 0);
  EXPECT_EQ(named.Out + named.Err, "");
  EXPECT_EQ(fx.Records("SPWK/SPW32.TRE").size(), 4u);

  fx.MakeDir("A/C");
  EXPECT_EQ(Build(fx, "").Code, 0);
  EXPECT_EQ(fx.Records("SPWK/SPW32.TRE").size(), 5u);
  EXPECT_FALSE(fx.Exists("SPW32.TRE"));

  for (const auto& [bad, said] : std::vector<std::pair<std::string, std::string>>{
           {"Q:", "spwk: there is no drive Q:\n"},  // as "spwk Q:" says it
           {"q:", "spwk: there is no drive Q:\n"},
           {"nonsense", "spwk --build: nonsense is neither a drive nor a folder\n"},
           {"1:", "spwk --build: 1: is neither a drive nor a folder\n"},
           {"c", "spwk --build: c is neither a drive nor a folder\n"}}) {
    const Outcome refused = Build(fx, bad);
    EXPECT_EQ(refused.Code, 2) << bad;
    EXPECT_EQ(refused.Err, said);
    EXPECT_EQ(refused.Out, "");
  }
}

// A fatal message of the build goes to standard output as it is, with its exit code (a
// folder held by another run, on standard error, is tested with the real program).
// When no map could be written the build says so on standard error and exits 1 (the
// interactive program keeps the scan in memory instead).
TEST(RunBuildCommand, NoMapWrittenIsAFailureOnStandardError) {
  TreeFixture fx;
  MakeTree(fx, {"SPWK/", "A/f:10"});
  fx.Mount(99'999);
  const Outcome full = Build(fx, "C:");
  EXPECT_EQ(full.Code, 1);
  EXPECT_NE(full.Err.find("\n\nFatal error trying to create TREE MAP FILE. Error code 150\n"), std::string::npos)
      << full.Err;
  EXPECT_EQ(full.Out, "");
}

}  // namespace
}  // namespace spw
