#include "platform/host_system.h"

#include "platform/dos/folder_drive.h"

#include <utility>

#include "platform/dos/drive_table.h"

namespace spw {

HostServices::HostServices(const DataFolderNames& dataFolder, const std::string& folder)
    : clock_(env_.EnvValue("SPW_CLOCK")) {
  DriveTable table = HostDriveTable(env_.EnvValue("SPW_DRIVES"));
  driveError_ = table.Error;
  const std::string clockText = env_.EnvValue("SPW_CLOCK");
  if (DosDateTime start; driveError_.empty() && !clockText.empty() && !ParseClockText(clockText, start))
    driveError_ = "SPW_CLOCK: \"" + clockText + "\" is not a time YYYY-MM-DD HH:MM:SS";
  if (driveError_.empty() && !folder.empty()) folderLetter_ = FolderDrive(table.Drives, folder, driveError_);
  if (driveError_.empty()) drives_.emplace(std::move(table.Drives), env_, dataFolder);
}

HostServices::HostServices(const DataFolderNames& dataFolder, std::vector<DriveEntry> drives)
    : clock_(env_.EnvValue("SPW_CLOCK")) {
  drives_.emplace(std::move(drives), env_, dataFolder);
}

}  // namespace spw
