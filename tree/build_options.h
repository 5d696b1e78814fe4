#pragma once
#include <chrono>

#include "platform/dos/directory_lock.h"
#include "tree/size_measure.h"

namespace spw {

struct BuildContext;

// The walk that writes a build's records and branch fields. The programs use the fast walk
// (one enumeration per directory, parallel, totals from a per-directory array); the tests
// give the plain algorithm they compare it with byte for byte.
using BuildWalk = void (*)(BuildContext& ctx);

struct BuildOptions {
  BuildWalk Walk = nullptr;   // nullptr: the fast walk (FastBuild)
  int Threads = 0;            // walk threads for the fast method; 0 = one per processor
  SizeMeasure Measure = SizeMeasure::Usage;  // what the records' sizes measure (SPW_SIZES)
  // How long a build waits for another build or run to let go of the tree-map's folder.
  std::chrono::milliseconds LockPatience = kLockPatience;
};

}  // namespace spw
