#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"

namespace spw {

// One of the build's own files as an entry of its directory, so that a walk can tell it.
struct TreeFileId {
  uint64_t Inode = 0;
  std::string HostName;
  bool Matches(const DirEntry& e) const { return Inode != 0 && e.Inode == Inode && e.HostName == HostName; }
};

// The tree-map file being built, which counts as the records written before its directory,
// and the files the scan leaves out: the companion being built, and the tree-map and
// companion files the build replaces (so the records read as the finished files give them).
struct OwnFileIds {
  TreeFileId Tree;
  std::vector<TreeFileId> LeftOut;
  bool LeavesOut(const DirEntry& e) const {
    for (const TreeFileId& id : LeftOut)
      if (id.Matches(e)) return true;
    return false;
  }
};

}  // namespace spw
