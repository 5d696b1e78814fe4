#include "platform/dos/drive_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace spw {
namespace {

using test::MakeHostDir;
using test::TempDir;
using test::WriteHostFile;

TEST(DriveTable, ParsesSpwDrives) {
  const DriveTable table = ParseDriveTable(
      "c=/tmp/a/,size=1000,free=250;D=/srv,data=/var/spwk/;;H=/,free=9223372036854775807;");
  EXPECT_EQ(table.Error, "");
  ASSERT_EQ(table.Drives.size(), 3u);
  EXPECT_EQ(table.Drives[0].Letter, 'C');
  EXPECT_EQ(table.Drives[0].Root, "/tmp/a");
  EXPECT_EQ(table.Drives[0].Size, 1000u);
  EXPECT_EQ(table.Drives[0].Free, 250u);
  EXPECT_EQ(table.Drives[1].Letter, 'D');
  EXPECT_EQ(table.Drives[1].Data, "/var/spwk");
  EXPECT_FALSE(table.Drives[1].Size.has_value());
  EXPECT_EQ(table.Drives[2].Letter, 'H');
  EXPECT_EQ(table.Drives[2].Root, "/");
  EXPECT_EQ(table.Drives[2].Free, uint64_t{9223372036854775807});  // the largest taken: 2^63 and more are refused
}

// A setting that is not a drive table is an error that names the entry and what is wrong
// with it, never a table without that entry (which could be the whole disk instead).
TEST(DriveTable, BadSettingsAreErrors) {
  const struct {
    const char* setting;
    const char* error;
  } cases[] = {
      {"C:/tmp/x", "SPW_DRIVES: \"C:/tmp/x\" is not L=PATH[,size=BYTES][,free=BYTES][,data=PATH]"},
      {"C=", "SPW_DRIVES: \"C=\" is not L=PATH[,size=BYTES][,free=BYTES][,data=PATH]"},
      {"/tmp", "SPW_DRIVES: \"/tmp\" is not L=PATH[,size=BYTES][,free=BYTES][,data=PATH]"},
      {"C=/a;D:/b", "SPW_DRIVES: \"D:/b\" is not L=PATH[,size=BYTES][,free=BYTES][,data=PATH]"},
      {"C=/a; D=/b", "SPW_DRIVES: \" D=/b\" is not L=PATH[,size=BYTES][,free=BYTES][,data=PATH]"},
      {"A=/x", "SPW_DRIVES: \"A=/x\": drive letters are C to Z"},
      {"1=/x", "SPW_DRIVES: \"1=/x\": drive letters are C to Z"},
      {"C=tmp/x", "SPW_DRIVES: \"C=tmp/x\": the root \"tmp/x\" is not an absolute path"},
      {"C=/tmp,dat=/x", "SPW_DRIVES: \"C=/tmp,dat=/x\": unknown option \"dat\" (size, free and data are known)"},
      {"C=/tmp,", "SPW_DRIVES: \"C=/tmp,\": unknown option \"\" (size, free and data are known)"},
      {"C=/tmp,Size=1", "SPW_DRIVES: \"C=/tmp,Size=1\": unknown option \"Size\" (size, free and data are known)"},
      {"C=/tmp,size=12k", "SPW_DRIVES: \"C=/tmp,size=12k\": size=\"12k\" is not a number of bytes"},
      {"C=/tmp,free=-1", "SPW_DRIVES: \"C=/tmp,free=-1\": free=\"-1\" is not a number of bytes"},
      {"C=/tmp,size=", "SPW_DRIVES: \"C=/tmp,size=\": size=\"\" is not a number of bytes"},
      {"C=/tmp,size", "SPW_DRIVES: \"C=/tmp,size\": size=\"\" is not a number of bytes"},
      {"C=/tmp,free=18446744073709551616",
       "SPW_DRIVES: \"C=/tmp,free=18446744073709551616\": free=\"18446744073709551616\" is not a number of bytes"},
      {"C=/tmp,size=1,size=2", "SPW_DRIVES: \"C=/tmp,size=1,size=2\": option \"size\" is given twice"},
      {"C=/tmp,data=spw", "SPW_DRIVES: \"C=/tmp,data=spw\": data=\"spw\" is not an absolute path"},
      {"C=/tmp,data=", "SPW_DRIVES: \"C=/tmp,data=\": data=\"\" is not an absolute path"},
      {"C=/a;c=/b", "SPW_DRIVES: drive C: is given twice"},
      {";", "SPW_DRIVES: no drive is given"},
  };
  for (const auto& c : cases) {
    const DriveTable table = ParseDriveTable(c.setting);
    EXPECT_EQ(table.Error, c.error) << c.setting;
    EXPECT_TRUE(table.Drives.empty()) << c.setting;
  }
}

// The host table checks the folders of the setting: each root must be a directory; a data
// folder may be missing (it is made when first needed) but must not be something else.
TEST(DriveTable, HostTableChecksTheFolders) {
  TempDir dir;
  MakeHostDir(dir / "root");
  WriteHostFile(dir / "file", "");
  const std::string root = dir / "root", file = dir / "file", missing = dir / "none";
  const struct {
    std::string setting;
    std::string error;
  } cases[] = {
      {"C=" + root, ""},
      {"C=" + root + ",data=" + missing + "/deeper", ""},
      {"C=" + root + ",data=" + root, ""},
      {"C=" + missing, "SPW_DRIVES: C: " + missing + ": No such file or directory"},
      {"C=" + root + ";D=" + file, "SPW_DRIVES: D: " + file + ": Not a directory"},
      {"C=" + root + ",data=" + file, "SPW_DRIVES: C: data=" + file + ": Not a directory"},
      {"C=" + file + "/x", "SPW_DRIVES: C: " + file + "/x: Not a directory"},
      {"C:" + root, "SPW_DRIVES: \"C:" + root + "\" is not L=PATH[,size=BYTES][,free=BYTES][,data=PATH]"},
  };
  for (const auto& c : cases) {
    const DriveTable table = HostDriveTable(c.setting);
    EXPECT_EQ(table.Error, c.error) << c.setting;
    EXPECT_EQ(table.Drives.empty(), !c.error.empty()) << c.setting;
  }
  struct stat st {};
  EXPECT_NE(stat(missing.c_str(), &st), 0);  // checking makes nothing
}

TEST(DriveTable, WithoutTheSettingTheMountsGiveTheDrives) {
  const DriveTable table = HostDriveTable("");
  EXPECT_EQ(table.Error, "");
  ASSERT_FALSE(table.Drives.empty());
  EXPECT_EQ(table.Drives[0].Letter, 'C');
  EXPECT_EQ(table.Drives[0].Root, "/");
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


}  // namespace
}  // namespace spw
