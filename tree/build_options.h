#pragma once
#include <chrono>

#include "platform/dos/directory_lock.h"
#include "tree/size_measure.h"

namespace spw {

enum class BuildMethod {
  Fast,       // one enumeration per directory, parallel walk, totals from a per-directory array
  Reference,  // the plain algorithm: recursive scan, aligning passes and branch re-reading over the file
};

struct BuildOptions {
  BuildMethod Method = BuildMethod::Fast;
  int Threads = 0;            // walk threads for the fast method; 0 = one per processor
  SizeMeasure Measure = SizeMeasure::Usage;  // what the records' sizes measure (SPW_SIZES)
  // How long a build waits for another build or run to let go of the tree-map's folder.
  std::chrono::milliseconds LockPatience = kLockPatience;
};

}  // namespace spw
