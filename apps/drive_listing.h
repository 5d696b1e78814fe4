#pragma once
#include <ostream>

#include "platform/dos/drive_system.h"

namespace spw {

// "--drives": one line per drive of the table, its letter and its host folder
// ("C:  /home/me"), in the table's order; the shell's completion offers these letters.
void ListDrives(const DriveSystem& drives, std::ostream& out);

}  // namespace spw
