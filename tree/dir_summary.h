#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"
#include "tree/tree_file_id.h"

namespace spw {

class DriveSystem;

// A subdirectory: not "." or "..", with a directory's attribute.
bool IsSubdirectory(const DirEntry& e);
// A file for the file count: not "." or "..", not a volume label (08h), not a subdirectory.
bool CountsAsFile(const DirEntry& e);

// Reads every entry of one directory by its host path; a directory that cannot be read
// (or has vanished) gives no entries. The left-out files of own are not among them.
void ReadScanEntries(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot,
                     const OwnFileIds& own, std::vector<DirEntry>& entries);

// The sum of the size fields of every entry, and the number of files.
uint64_t DirOwnSize(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot,
                    const OwnFileIds& own);
uint64_t DirFileCount(const DriveSystem& drives, const std::string& hostDir, bool isDriveRoot,
                      const OwnFileIds& own);

// The host path of an entry of a host directory ("/" + name for the host root).
std::string ChildHostPath(const std::string& hostDir, const DirEntry& e);

}  // namespace spw
