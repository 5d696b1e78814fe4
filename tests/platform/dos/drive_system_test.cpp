#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>

#include "platform/dos/dir_search.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/environment.h"
#include "tests/platform/dos/dos_test_support.h"

namespace spw {
namespace {

using test::MakeHostDir;
using test::TempDir;
using test::WriteHostFile;

TEST(DriveTable, ParsesSpwDrives) {
  const auto table = ParseDriveTable(
      "c=/tmp/a/,size=1000,free=250;D=/srv,data=/var/spwk;"
      "E=relative;F=/x,size=abc;G=/y,bogus=1;1=/z;C=/again;H=/,free=18446744073709551615");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].Letter, 'C');
  EXPECT_EQ(table[0].Root, "/tmp/a");
  EXPECT_EQ(table[0].Size, 1000u);
  EXPECT_EQ(table[0].Free, 250u);
  EXPECT_EQ(table[1].Letter, 'D');
  EXPECT_EQ(table[1].Data, "/var/spwk");
  EXPECT_FALSE(table[1].Size.has_value());
  EXPECT_EQ(table[2].Letter, 'H');
  EXPECT_EQ(table[2].Root, "/");
  EXPECT_EQ(table[2].Free, UINT64_MAX);
  EXPECT_TRUE(ParseDriveTable("").empty());
}

TEST(DriveTable, DefaultFromMountsLeavesOutPseudoFileSystems) {
  const std::string mounts =
      "proc /proc proc rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdb1 /srv/data xfs rw 0 0\n"
      "/dev/sdc1 /home ext4 rw 0 0\n"
      "overlay /var/lib/docker/x overlay rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
      "/dev/sdd1 /media/my\\040disk vfat rw 0 0\n"
      "/dev/sdc1 /home ext4 rw 0 0\n"
      "/dev/loop0 /snap/core squashfs ro 0 0\n";
  const auto table = DefaultDriveTable(mounts);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].Root, "/");
  EXPECT_EQ(table[0].Letter, 'C');
  EXPECT_EQ(table[1].Root, "/home");
  EXPECT_EQ(table[1].Letter, 'D');
  EXPECT_EQ(table[2].Root, "/media/my disk");
  EXPECT_EQ(table[3].Root, "/srv/data");
  EXPECT_EQ(table[3].Letter, 'F');
  EXPECT_EQ(DefaultDriveTable("").size(), 1u);  // C: is always "/"
}

class DriveSystemTest : public ::testing::Test {
 protected:
  DriveSystemTest() {
    getcwd(savedCwd, sizeof savedCwd);
    MakeHostDir(c / "Games");
    MakeHostDir(c / "Games/Chess");
    WriteHostFile(c / "Games/ReadMe.TXT", "hi");
    WriteHostFile(c / "plain", "");
    MakeHostDir(d.Path() + "/work");
  }
  ~DriveSystemTest() override { chdir(savedCwd); }
  std::vector<DriveEntry> Table() {
    DriveEntry dc, dd;
    dc.Letter = 'C';
    dc.Root = c.Path();
    dc.Size = 1000;
    dc.Free = 400;
    dd.Letter = 'D';
    dd.Root = d.Path();
    return {dc, dd};
  }
  char savedCwd[PATH_MAX];
  TempDir c, d;
  MapEnvironment env;
};

TEST_F(DriveSystemTest, ResolvesCaseInsensitivelyAndNamesTheMissingParts) {
  DriveSystem drives(Table(), env);
  const struct {
    const char* dos;
    int err;
    std::string host;
  } cases[] = {
      {"C:\\GAMES\\README.TXT", kDosOk, c / "Games/ReadMe.TXT"},
      {"c:\\games\\chess", kDosOk, c / "Games/Chess"},
      {"C:\\Games\\Chess\\..\\.\\readme.txt", kDosOk, c / "Games/ReadMe.TXT"},
      {"C:/games/NEW.DAT", kDosOk, c / "Games/NEW.DAT"},  // missing last part: its own name
      {"C:\\NOPE\\FILE", kDosPathNotFound, ""},
      {"C:\\PLAIN\\FILE", kDosPathNotFound, ""},
      {"Q:\\X", kDosInvalidDrive, ""},
      {"D:\\WORK", kDosOk, d.Path() + "/work"},
      {"C:\\", kDosOk, c.Path()},
  };
  for (const auto& x : cases) {
    std::string host;
    EXPECT_EQ(drives.ResolvePath(x.dos, host), x.err) << x.dos;
    if (x.err == kDosOk) {
      EXPECT_EQ(host, x.host) << x.dos;
    }
  }
}

TEST_F(DriveSystemTest, ExactHostNameWinsOverACaseInsensitiveOne) {
  WriteHostFile(c / "abc", "lower");
  WriteHostFile(c / "ABC", "upper");
  DriveSystem drives(Table(), env);
  std::string host;
  ASSERT_EQ(drives.ResolvePath("C:\\ABC", host), kDosOk);
  EXPECT_EQ(host, c / "ABC");
  ASSERT_EQ(drives.ResolvePath("C:\\abc", host), kDosOk);
  EXPECT_EQ(host, c / "abc");
}

TEST_F(DriveSystemTest, CurrentDriveAndDirectories) {
  chdir((c / "Games").c_str());
  DriveSystem drives(Table(), env);
  EXPECT_EQ(drives.CurrentDrive(), 'C');
  EXPECT_EQ(drives.CurrentDirectory('C'), "C:\\Games");
  EXPECT_EQ(drives.CurrentDirectory('d'), "D:\\");
  EXPECT_EQ(drives.FullPath("chess\\x"), "C:\\Games\\chess\\x");
  EXPECT_EQ(drives.FullPath("\\A\\.\\B\\..\\C"), "C:\\A\\C");
  EXPECT_EQ(drives.FullPath("d:work"), "D:\\work");

  EXPECT_EQ(drives.ChangeDirectory("CHESS"), kDosOk);
  EXPECT_EQ(drives.CurrentDirectory('C'), "C:\\Games\\Chess");  // host names as found
  char cwd[PATH_MAX];
  EXPECT_EQ(std::string(getcwd(cwd, sizeof cwd)), c / "Games/Chess");

  EXPECT_EQ(drives.ChangeDirectory("D:\\WORK"), kDosOk);  // another drive: no chdir
  EXPECT_EQ(std::string(getcwd(cwd, sizeof cwd)), c / "Games/Chess");
  EXPECT_EQ(drives.ChangeDirectory("C:\\NONE"), kDosPathNotFound);
  EXPECT_EQ(drives.ChangeDirectory("C:\\PLAIN"), kDosPathNotFound);

  EXPECT_EQ(drives.SetCurrentDrive('d'), kDosOk);
  EXPECT_EQ(drives.CurrentDrive(), 'D');
  EXPECT_EQ(std::string(getcwd(cwd, sizeof cwd)), d.Path() + "/work");
  EXPECT_EQ(drives.SetCurrentDrive('Q'), kDosInvalidDrive);
  EXPECT_EQ(drives.SetCurrentDrive('C'), kDosOk);
  EXPECT_EQ(std::string(getcwd(cwd, sizeof cwd)), c / "Games/Chess");
}

TEST_F(DriveSystemTest, StartsOnTheFirstDriveWhenNoRootHoldsTheWorkingDirectory) {
  chdir("/");
  DriveSystem drives(Table(), env);
  EXPECT_EQ(drives.CurrentDrive(), 'C');
  EXPECT_EQ(drives.CurrentDirectory('C'), "C:\\");
}

TEST_F(DriveSystemTest, DiskFiguresFromTheTableOrTheFileSystem) {
  DriveSystem drives(Table(), env);
  uint64_t size = 0, free = 0;
  EXPECT_EQ(drives.DiskSize('C', size), kDosOk);
  EXPECT_EQ(drives.DiskFree('C', free), kDosOk);
  EXPECT_EQ(size, 1000u);
  EXPECT_EQ(free, 400u);
  // Other tests write to the same file system: compare a reading taken while it stood still.
  struct statvfs before {}, after {};
  for (int attempt = 0; attempt < 20; ++attempt) {
    ASSERT_EQ(statvfs(d.Path().c_str(), &before), 0);
    EXPECT_EQ(drives.DiskSize('D', size), kDosOk);
    EXPECT_EQ(drives.DiskFree('D', free), kDosOk);
    ASSERT_EQ(statvfs(d.Path().c_str(), &after), 0);
    if (before.f_bfree == after.f_bfree && before.f_bavail == after.f_bavail) break;
  }
  EXPECT_EQ(free, after.f_bavail * after.f_frsize);
  EXPECT_EQ(size - free, (after.f_blocks - after.f_bfree) * after.f_frsize);  // "used" as df shows it
  EXPECT_EQ(drives.DiskSize('Z', size), kDosInvalidDrive);
}

TEST_F(DriveSystemTest, DataDirectoryRules) {
  TempDir data, state;
  MakeHostDir(d / "spwk");
  auto table = Table();
  table[0].Data = data.Path();
  env.Set("XDG_STATE_HOME", state.Path());
  {
    DriveSystem drives(table, env);
    EXPECT_EQ(drives.DataDirectoryHost('C'), data.Path());        // data= given
    EXPECT_EQ(drives.DataDirectoryHost('D'), d / "spwk");         // existing, any case
    std::string host;
    ASSERT_EQ(drives.ResolvePath("C:\\SPWK\\SPW32.TRE", host), kDosOk);
    EXPECT_EQ(host, data / "SPW32.TRE");
    ASSERT_EQ(drives.ResolvePath("D:\\spwk\\x", host), kDosOk);
    EXPECT_EQ(host, d / "spwk/x");
    // A data folder outside the drive is found by its name, but not met by a listing.
    DirSearch search;
    ASSERT_EQ(search.FindFirst(drives, "C:\\SPWK", 0x10), kDosOk);
    EXPECT_EQ(search.Current().Attr, 0x10);
    ASSERT_EQ(search.FindFirst(drives, "C:\\SP*", 0x10), kDosNoMoreFiles);
  }
  rmdir((d / "spwk").c_str());
  table[0].Data.clear();
  {
    DriveSystem drives(table, env);  // writable roots without SPWK: root/SPWK, made by MD
    EXPECT_EQ(drives.DataDirectoryHost('C'), c / "SPWK");
    EXPECT_EQ(MakeDirectory(drives, "C:\\SPWK"), kDosOk);
    struct stat st {};
    EXPECT_EQ(stat((c / "SPWK").c_str(), &st), 0);
    EXPECT_EQ(MakeDirectory(drives, "C:\\SPWK"), kDosAccessDenied);
  }
  if (geteuid() != 0) {
    chmod(d.Path().c_str(), 0555);  // a root the user cannot write
    DriveSystem drives(table, env);
    const std::string fallback = state / "spwk/D";
    EXPECT_EQ(drives.DataDirectoryHost('D'), fallback);
    struct stat st {};
    EXPECT_EQ(stat(fallback.c_str(), &st), 0);  // made when first needed
    std::string host;
    ASSERT_EQ(drives.ResolvePath("D:\\SPWK\\SPWX.DAT", host), kDosOk);
    EXPECT_EQ(host, fallback + "/SPWX.DAT");
    chmod(d.Path().c_str(), 0755);
  }
}

TEST(DosNames, HostNamesInCodePage437) {
  const struct {
    const char* host;
    const char* dos;
  } cases[] = {
      {"plain.txt", "plain.txt"},   {"caf\xC3\xA9", "caf\x82"}, {"a\\b", "a?b"},
      {"\xE2\x82\xAC", "?"},         {"tab\tname", "tab\tname"}, {"\xFF", "?"},
  };
  for (const auto& x : cases) EXPECT_EQ(DosNameFromHost(x.host), x.dos) << x.host;
  EXPECT_EQ(HostNameFromDos("caf\x82"), "caf\xC3\xA9");
  EXPECT_EQ(HostNameFromDos("tab\tname"), "tab\tname");
}

}  // namespace
}  // namespace spw
