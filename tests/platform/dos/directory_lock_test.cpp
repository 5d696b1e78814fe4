#include "platform/dos/directory_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "apps/program_names.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "tests/support/temp_dir.h"

namespace spw {
namespace {

using std::chrono::milliseconds;

// Two holders of one folder exclude each other (flock belongs to an open file, so two
// locks of one process behave as two processes would); the folder is free again once the
// holder lets go, and other folders are not affected. Nothing is left in the folder.
TEST(DirectoryLock, OneHolderAtATime) {
  test::TempDir tmp;
  test::MakeHostDir(tmp / "SPWK");
  DriveEntry c;
  c.Letter = 'C';
  c.Root = tmp.Path();
  MapEnvironment env;
  DriveSystem drives({c}, env, kDataFolder);

  DirectoryLock first, second, other;
  ASSERT_EQ(first.Take(drives, "C:\\SPWK", milliseconds(0)), LockResult::Held);
  EXPECT_EQ(first.Take(drives, "C:\\SPWK", milliseconds(0)), LockResult::Held);  // already held
  EXPECT_EQ(second.Take(drives, "C:\\spwk", milliseconds(0)), LockResult::Busy);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(other.Take(drives, "C:\\", milliseconds(0)), LockResult::Held);
  first.Release();
  EXPECT_EQ(second.Take(drives, "C:\\SPWK", milliseconds(0)), LockResult::Held);
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + tmp / "SPWK" + "')\"").c_str()), 0);

  DirectoryLock missing;
  EXPECT_EQ(missing.Take(drives, "C:\\NONE", milliseconds(0)), LockResult::Unavailable);
  EXPECT_EQ(missing.Take(drives, "Q:\\SPWK", milliseconds(0)), LockResult::Unavailable);
}

}  // namespace
}  // namespace spw
