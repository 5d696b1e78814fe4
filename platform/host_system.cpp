#include "platform/host_system.h"

#include <utility>

#include "platform/dos/drive_table.h"

namespace spw {

HostServices::HostServices(const DataFolderNames& dataFolder) : clock_(env_.EnvValue("SPW_CLOCK")) {
  DriveTable table = HostDriveTable(env_.EnvValue("SPW_DRIVES"));
  driveError_ = table.Error;
  if (driveError_.empty()) drives_.emplace(std::move(table.Drives), env_, dataFolder);
}

HostServices::HostServices(const DataFolderNames& dataFolder, std::vector<DriveEntry> drives)
    : clock_(env_.EnvValue("SPW_CLOCK")) {
  drives_.emplace(std::move(drives), env_, dataFolder);
}

}  // namespace spw
