#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"

namespace spw {

// The host services every entry point sets up the same way: the environment, the drives
// (SPW_DRIVES, else the host's own file systems), the clock (SPW_CLOCK, else real time) and
// program launch. The console comes last and apart (host_console.h, or none for batch work):
// With joins the two into the System the programs are given.
class HostServices {
 public:
  // folder: a host folder named on the command line; its drive (the one whose root it is,
  // else one added for it) is FolderLetter().
  explicit HostServices(const DataFolderNames& dataFolder, const std::string& folder = std::string());
  // The same on the given drives in place of SPW_DRIVES.
  HostServices(const DataFolderNames& dataFolder, std::vector<DriveEntry> drives);
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;

  // Why the drives could not be set up (a bad SPW_DRIVES), or a bad SPW_CLOCK; "" when
  // both are sound.
  const std::string& DriveError() const { return driveError_; }
  DriveSystem& Drives() { return *drives_; }
  char FolderLetter() const { return folderLetter_; }
  const Environment& Env() const { return env_; }
  const Clock& Time() const { return clock_; }
  System With(Console& con) { return System{con, *drives_, clock_, env_, exec_}; }

 private:
  HostEnvironment env_;
  std::string driveError_;
  std::optional<DriveSystem> drives_;  // absent when driveError_ says why
  char folderLetter_ = 0;
  HostClock clock_;
  HostLauncher exec_;
};

}  // namespace spw
