#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/program_names.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "tests/support/temp_dir.h"

namespace spw {
namespace {

using test::MakeHostDir;
using test::ReadHostFile;
using test::TempDir;
using test::WriteHostFile;

// A drive whose data directory C:\SPWK holds the programs' own files, and a secret file
// outside the drive that a planted link points at.
class OwnFileTest : public ::testing::Test {
 protected:
  OwnFileTest() : clock({2024, 3, 15, 10, 20, 30}), drives(Table(), env, kDataFolder) {}
  std::vector<DriveEntry> Table() {
    MakeHostDir(tmp / "root");
    MakeHostDir(tmp / "root/SPWK");
    WriteHostFile(tmp / "secret", "not yours");
    chmod((tmp / "secret").c_str(), 0600);
    DriveEntry c;
    c.Letter = 'C';
    c.Root = tmp / "root";
    return {c};
  }
  std::string Data(const std::string& name) { return tmp / ("root/SPWK/" + name); }
  mode_t ModeOf(const std::string& host) {
    struct stat st {};
    EXPECT_EQ(lstat(host.c_str(), &st), 0) << host;
    return st.st_mode & 07777;
  }
  TempDir tmp;
  MapEnvironment env;
  FixedClock clock;
  DriveSystem drives;
};

// What stands in an own file's place is refused, for reading as well as writing: the file
// is treated as unreadable (5), nothing is read through it, and an open never blocks. A
// create refuses a link or a directory; a pipe is replaced by a new file.
TEST_F(OwnFileTest, PlantsInTheDataDirectoryAreRefused) {
  struct Plant {
    const char* Name;
    void (*Make)(const std::string& host, const std::string& secret);
    int CreateResult;
  };
  const Plant plants[] = {
      {"symbolic link to a file", [](const std::string& h, const std::string& s) { ASSERT_EQ(symlink(s.c_str(), h.c_str()), 0); }, kDosAccessDenied},
      {"dangling symbolic link", [](const std::string& h, const std::string&) { ASSERT_EQ(symlink("/nowhere", h.c_str()), 0); }, kDosAccessDenied},
      {"named pipe", [](const std::string& h, const std::string&) { ASSERT_EQ(mkfifo(h.c_str(), 0600), 0); }, kDosOk},
      {"directory", [](const std::string& h, const std::string&) { ASSERT_EQ(mkdir(h.c_str(), 0700), 0); }, kDosAccessDenied},
  };
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.Name);
    const std::string host = Data("SPWX.DAT");
    plant.Make(host, tmp / "secret");
    for (FileMode mode : {FileMode::Read, FileMode::ReadWrite}) {
      DosFile f;
      EXPECT_EQ(f.Open(drives, clock, "C:\\SPWK\\SPWX.DAT", mode), kDosAccessDenied);
      EXPECT_FALSE(f.IsOpen());
    }
    DosFile f;
    EXPECT_EQ(f.Create(drives, clock, "C:\\SPWK\\SPWX.DAT"), plant.CreateResult);
    (void)f.Close();  // not open when the create was refused
    EXPECT_EQ(ReadHostFile(tmp / "secret"), "not yours");
    ASSERT_EQ(std::system(("rm -rf '" + host + "'").c_str()), 0);
  }
  // Outside the data directory the user's files are read as the walks find them; the tree-map
  // in a drive's root is named an own file by its caller and refused the same way.
  ASSERT_EQ(symlink((tmp / "secret").c_str(), (tmp / "root/SPW32.TRE").c_str()), 0);
  DosFile user;
  EXPECT_EQ(user.Open(drives, clock, "C:\\SPW32.TRE", FileMode::Read), kDosOk);
  DosFile own;
  EXPECT_EQ(own.Open(drives, clock, "C:\\SPW32.TRE", FileMode::Read, FileKind::Own), kDosAccessDenied);
}

// A hard link onto an own file keeps its bytes when the file is made again; the new file
// is private whatever the old one's mode was, and a user's file keeps the usual mode.
TEST_F(OwnFileTest, CreatedAnewPrivateAndNeverThroughAHardLink) {
  WriteHostFile(Data("SPWX.DEL"), "old report");
  chmod(Data("SPWX.DEL").c_str(), 0644);
  ASSERT_EQ(link(Data("SPWX.DEL").c_str(), (tmp / "kept").c_str()), 0);
  DosFile f;
  ASSERT_EQ(f.Create(drives, clock, "C:\\SPWK\\SPWX.DEL"), kDosOk);
  ASSERT_EQ(f.Write("new", 3), kDosOk);
  ASSERT_EQ(f.Close(), kDosOk);
  EXPECT_EQ(ReadHostFile(Data("SPWX.DEL")), "new");
  EXPECT_EQ(ReadHostFile(tmp / "kept"), "old report");
  EXPECT_EQ(ModeOf(Data("SPWX.DEL")), 0600u);
  EXPECT_EQ(ModeOf(tmp / "kept"), 0644u);

  ASSERT_EQ(f.Create(drives, clock, "C:\\SPWK\\SPW32.TRE"), kDosOk);  // a new one
  ASSERT_EQ(f.Close(), kDosOk);
  EXPECT_EQ(ModeOf(Data("SPW32.TRE")), 0600u);
  ASSERT_EQ(f.Create(drives, clock, "C:\\SPW32.TRE", FileKind::Own), kDosOk);
  ASSERT_EQ(f.Close(), kDosOk);
  EXPECT_EQ(ModeOf(tmp / "root/SPW32.TRE"), 0600u);
  const mode_t mask = umask(022);
  umask(mask);
  ASSERT_EQ(f.Create(drives, clock, "C:\\NOTES.TXT"), kDosOk);
  ASSERT_EQ(f.Close(), kDosOk);
  EXPECT_EQ(ModeOf(tmp / "root/NOTES.TXT"), 0666u & ~mask);
  // Nothing but the files themselves is left in the data directory; a missing folder is 3.
  EXPECT_EQ(std::system(("test \"$(ls -A '" + tmp / "root/SPWK" + "' | tr '\\n' ' ')\" = 'SPW32.TRE SPWX.DEL '").c_str()), 0);
  EXPECT_EQ(f.Create(drives, clock, "C:\\SPWK\\NONE\\SPWX.DAT"), kDosPathNotFound);
}

}  // namespace
}  // namespace spw
