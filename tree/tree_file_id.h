#pragma once
#include <cstdint>
#include <string>

#include "platform/dos/dir_search.h"

namespace spw {

// One of the build's own files as an entry of its directory, so that a walk can tell it.
struct TreeFileId {
  uint64_t Inode = 0;
  std::string HostName;
  bool Matches(const DirEntry& e) const { return Inode != 0 && e.Inode == Inode && e.HostName == HostName; }
};

// The tree-map file, which counts as the records written before its directory, and its
// companion file, which the scan leaves out (so the records read as without it).
struct OwnFileIds {
  TreeFileId Tree;
  TreeFileId Companion;
};

}  // namespace spw
