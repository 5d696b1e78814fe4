// The tree screen on a built tree-map with its companion file: figures the fixed records
// cannot hold and paths longer than their field.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

#include "browser/spwk_program.h"
#include "platform/console/pc_keys.h"
#include "tests/browser/browser_fixture.h"
#include "tree/tree_builder.h"

namespace spw::test {
namespace {

constexpr uint64_t kDisk = 4'000'000'000'000;

// A 5 GB file, a 1.5 TB branch of sparse files and a directory 200 characters deep: the
// rows show the exact figures, the start places the bar on the deep directory (the current
// one), Enter drills into its full path and Space ends in it.
TEST(ExactTreeScreen, LargeFiguresAndADeepDirectory) {
  BrowserFixture fx(true, kDisk, kDisk / 2);
  const std::string part(48, 'p');
  const std::string deep = "deep/" + part + "1/" + part + "2/" + part + "3/the end";
  fx.MakeDir(deep);
  fx.MakeFile("vm/disk.img", 5'000'000'000);
  fx.MakeFile("archive/a/part1", 750'000'000'000);
  fx.MakeFile("archive/b/part2", 750'000'000'000);
  ASSERT_GT(deep.size(), 160u);
  fx.BuildTreeMapOfDrive();
  ASSERT_EQ(fx.Drives->ChangeHostDirectory('C', deep), 0);

  std::string screen;
  fx.Commands.OnDrill = [&](const CommandInput&) { screen = fx.ScreenText(); };
  fx.Backend.PushKey('\r', scan::kEnter);
  fx.Backend.PushKey(' ', scan::kSpace);
  ProgramEnd end = RunSpwk(*fx.Sys, fx.Commands, std::nullopt);
  EXPECT_EQ(end.Notice, "");
  EXPECT_EQ(fx.Drives->CurrentHostDirectory('C'), fx.Host(deep));
  std::string dos = "C:\\" + deep;
  std::replace(dos.begin(), dos.end(), '/', '\\');
  EXPECT_EQ(fx.Commands.DrillDirs, std::vector<std::string>{dos});
  EXPECT_EQ(fx.Drives->CurrentDirectory('C'), dos);
  EXPECT_NE(screen.find("5,000,000,000"), std::string::npos) << screen;
  EXPECT_NE(screen.find("1,500,000,000,000"), std::string::npos) << screen;
  EXPECT_NE(screen.find("the end"), std::string::npos) << screen;
}

// Where the records hold every figure and name whole, the screen with the companion file
// is the screen without it, cell for cell, but for the title row, where the companion names
// the map's measure.
TEST(ExactTreeScreen, SmallTreesLookAsTheirRecordsShowThem) {
  BrowserFixture fx;
  for (const char* dir : {"DOS/BIN", "UTIL", "docs", "SPWK/OLD", "GAMES/DOOM/WADS"}) fx.MakeDir(dir);
  fx.MakeFile("DOS/a.exe", 5000);
  fx.MakeFile("DOS/BIN/b.com", 700);
  fx.MakeFile("GAMES/DOOM/WADS/doom.wad", 120000);
  fx.MakeFile("readme.txt", 11);
  fx.BuildTreeMapOfDrive();
  const auto screenOf = [&fx] {
    std::string screen;
    fx.Commands.OnDrill = [&](const CommandInput&) { screen = fx.ScreenText() + fx.ScreenAttrs(); };
    fx.Backend.PushKey(0, scan::kDown);
    fx.Backend.PushKey('\r', scan::kEnter);
    fx.Backend.PushKey(0x1B, scan::kEsc);
    RunSpwk(*fx.Sys, fx.Commands, std::nullopt);
    return screen;
  };
  const std::string exact = screenOf();
  ASSERT_TRUE(fx.Exists("SPWK/SPW32.TRL"));
  std::filesystem::remove(fx.Host("SPWK/SPW32.TRL"));
  const std::string records = screenOf();
  const auto belowTitle = [](const std::string& screen) {
    const size_t attrs = screen.find("\n", screen.rfind("Esc=Exit"));  // the attribute rows follow the text
    std::string rest = screen.substr(screen.find('\n'));
    const size_t cut = screen.find('\n', attrs + 1) - screen.find('\n');
    return rest.substr(0, attrs - screen.find('\n')) + rest.substr(cut);
  };
  EXPECT_GT(belowTitle(exact).size(), 3000u);
  EXPECT_EQ(belowTitle(exact), belowTitle(records));
  EXPECT_NE(exact.substr(0, exact.find('\n')).find(" Sizes: file lengths "), std::string::npos);
  EXPECT_EQ(records.substr(0, records.find('\n')).find("Sizes"), std::string::npos);
}

// The fast-track search finds a directory by the part of its name the record cut off:
// the full name is what it compares.
TEST(ExactTreeScreen, SearchAndSpaceUseTheFullName) {
  BrowserFixture fx(true, kDisk, kDisk / 2);
  const std::string first = std::string(70, 'q') + "A";
  const std::string second = std::string(70, 'q') + "B";
  fx.MakeDir(first);
  fx.MakeDir(second);
  fx.BuildTreeMapOfDrive();
  for (char c : std::string(70, 'Q') + "B") fx.Backend.PushKey(static_cast<uint8_t>(c), 0);
  fx.Backend.PushKey(' ', scan::kSpace);
  ProgramEnd end = RunSpwk(*fx.Sys, fx.Commands, std::nullopt);
  EXPECT_EQ(end.Notice, "");
  EXPECT_EQ(fx.Drives->CurrentHostDirectory('C'), fx.Host(second));
}

}  // namespace
}  // namespace spw::test

namespace spw::test {
namespace {

// Sets or clears the immutable flag of a file (which even root cannot write through).
bool SetImmutable(const std::string& host, bool on) {
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

// A map that can be read but not written is browsed; F7 says why it is not regenerated and
// leaves it as it is.
TEST(ReadOnlyTreeMap, IsBrowsedAndF7SaysWhyItCannotRebuild) {
  BrowserFixture fx;
  fx.WriteTreeMap(fx.FixtureTree());
  const std::string host = fx.Host("SPWK/SPW32.TRE");
  const std::string before = fx.ReadHost("SPWK/SPW32.TRE");
  if (!SetImmutable(host, true)) GTEST_SKIP() << "the file system here has no immutable files";
  bool told = false;
  fx.Backend.OnWait = [&] { told = told || fx.ScreenText().find("can be read but not written") != std::string::npos; };
  fx.Backend.PushKey(0, 0x41);  // F7
  fx.Backend.PushText("y");
  fx.Backend.PushKey('\r', scan::kEnter);  // Ok
  fx.Backend.PushKey(0x1B, scan::kEsc);
  ProgramEnd end = RunSpwk(*fx.Sys, fx.Commands, std::nullopt);
  SetImmutable(host, false);
  EXPECT_EQ(end.ExitCode, 0);
  EXPECT_TRUE(told);
  EXPECT_TRUE(fx.ReadHost("SPWK/SPW32.TRE") == before);
}

}  // namespace
}  // namespace spw::test
