#pragma once
#include <cstdint>

#include "tree/directory_facts.h"

namespace spw {

// One directory of the open tree as a command takes it, read once from the tree-map: its
// record number and its facts (the DOS path, the host path, the figures, exact or not).
struct DirectoryRef {
  int64_t Record = 0;
  DirectoryFacts Facts;
};

}  // namespace spw
