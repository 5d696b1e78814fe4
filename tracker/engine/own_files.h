#pragma once
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"

namespace spw {

// True when the DOS name (any case) is one the programs write into a data directory: the
// tracker's snapshots, reports, generations, query file, companions and work files (all
// "SPWX..."), and the disk map's tree-map, its companion and their work files
// ("SPW32.TRE", "SPW32.TRL", "SPW32.TRE.NEW", ...).
bool IsOwnFileName(const std::string& dosName);

// The snapshot leaves the data directory's own files out of its records, counts and sums,
// so that a run never reports its own files as added or changed: removes the files with
// those names from the data directory's entries (directories and other files stay).
void LeaveOutOwnFiles(std::vector<DirEntry>& entries);

}  // namespace spw
