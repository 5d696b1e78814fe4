#include "apps/drive_listing.h"

namespace spw {

void ListDrives(const DriveSystem& drives, std::ostream& out) {
  for (const DriveEntry& drive : drives.Drives()) out << drive.Letter << ":  " << drive.Root << '\n';
}

}  // namespace spw
