#pragma once
#include "tree/tree_map_file.h"

namespace spw {

// Walks the tree's drive and writes its tree-map file under tree.Name: title screen,
// depth-first scan, the two aligning passes, branch totals and counts, the data-directory
// recount, the countdown. With showScreens false (batch mode) nothing is drawn and nothing
// is waited for. On return the file is complete and open; RecordCount is refreshed.
struct BuildOptions {
  bool ShowScreens = true;
};
void BuildTreeMap(System& sys, TreeMapFile& tree, const FatalContext& fatal, const BuildOptions& options);

}  // namespace spw
