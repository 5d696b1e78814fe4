#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"
#include "tree/tree_file_id.h"

namespace spw {

class DriveSystem;


// One directory as the walk found it; children in enumeration order.
struct DirNode {
  std::string Name;          // DOS name
  std::string HostName;      // host name when it differs from Name
  uint8_t Attr = 0x10;
  bool HoldsTreeFile = false;
  uint64_t OwnSize = 0;      // every entry's size field; the tree-map file's own left out
  uint64_t FileCount = 0;
  std::vector<DirNode> Children;
};

// Called by the walk with directories as they are found (depth of the directory, its name).
using FoundSink = std::function<void(int depth, const std::string& name)>;

struct WalkSettings {
  int Threads = 0;                      // 0: one per processor
  FoundSink Found;                      // optional; called on the waiting thread
  std::function<void()> Tick;           // optional; about every 50 ms on the waiting thread
};

// Reads every directory below rootHost once (one enumeration each), on a pool of threads.
// The companion file is left out as if it were not there.
DirNode WalkTree(const DriveSystem& drives, const std::string& rootHost, const OwnFileIds& own,
                 const WalkSettings& settings);

}  // namespace spw
