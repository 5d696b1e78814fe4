/*
 * Checks how the SPW_LPT1 setting becomes a print target: a file path, a command to pipe to, or
 * nothing. With the setting absent, the choice depends on whether a search of PATH finds lp.
 */
#include "platform/printer/lpt1_target.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace spw {
namespace {

TEST(Lpt1FromEnvironment, PathOrPipe) {
  struct Case {
    const char* Setting;
    Lpt1Kind Kind;
    const char* Path;
    const char* Command;
  };
  // A relative path is joined to the directory given as second argument, here /home/me. After the
  // bar the command loses its outer blanks, and if nothing is left there is no target.
  const Case cases[] = {
      {"/dev/usb/lp0", Lpt1Kind::kFile, "/dev/usb/lp0", ""},
      {"out/report.prn", Lpt1Kind::kFile, "/home/me/out/report.prn", ""},
      {"|lp -d OFFICE -o raw", Lpt1Kind::kPipe, "", "lp -d OFFICE -o raw"},
      {"|  cat > /tmp/x  ", Lpt1Kind::kPipe, "", "cat > /tmp/x"},
      {"| \t", Lpt1Kind::kNone, "", ""},
  };
  for (const Case& c : cases) {
    MapEnvironment env;
    env.Set("SPW_LPT1", c.Setting);
    const Lpt1Target target = Lpt1FromEnvironment(env, "/home/me");
    EXPECT_EQ(target.Kind, c.Kind) << c.Setting;
    EXPECT_EQ(target.Path, c.Path) << c.Setting;
    EXPECT_EQ(target.Command, c.Command) << c.Setting;
  }
}

TEST(Lpt1FromEnvironment, UnsetIsTheSpoolerWhenLpIsOnPath) {
  const test::TempDir dir;
  test::MakeHostDir(dir / "with");
  test::MakeHostDir(dir / "without");
  test::WriteHostFile(dir / "with/lp", "#!/bin/sh\n");
  chmod((dir / "with/lp").c_str(), 0755);

  // The folder without lp comes first, so the search has to go on past it.
  const Lpt1Target spooler = Lpt1FromEnvironment(MapEnvironment({{"PATH", dir / "without:" + dir / "with"}}), "/");
  EXPECT_EQ(spooler.Kind, Lpt1Kind::kPipe);
  EXPECT_EQ(spooler.Command, "lp -o raw");
  EXPECT_EQ(Lpt1FromEnvironment(MapEnvironment({{"PATH", dir / "without"}}), "/").Kind, Lpt1Kind::kNone);
}

}  // namespace
}  // namespace spw
