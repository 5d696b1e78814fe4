#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"

namespace spw {

class DriveSystem;

// What a pass over the drive does with one directory of a walk on many threads: called
// once per directory that could be read, with every entry of it ("." and ".." included),
// from several threads at a time, in no particular order. worker (0 to threads-1) tells
// the thread, for scratch space kept per thread.
class DirectoryVisitor {
 public:
  virtual ~DirectoryVisitor() = default;
  // dosDir and hostPath as for WalkVisitor::EnterDirectory (snapshot_walk.h).
  virtual void Directory(const std::string& dosDir, const std::string& hostPath, const std::vector<DirEntry>& entries,
                         int worker) = 0;
};

// The snapshot's walk (the same directories and entries as SnapshotWalker, the data
// directory listed without the programs' own files) on a pool of threads; the calling thread runs
// tick about every tickEvery meanwhile. threads is a count, not 0.
struct ParallelWalk {
  const DriveSystem& Drives;
  std::string DataHost;
  int Threads = 1;
  std::chrono::milliseconds TickEvery{40};
  std::function<void()> Tick;

  void Walk(const std::string& dosRoot, const std::string& hostRoot, DirectoryVisitor& visitor) const;
};

}  // namespace spw
