#pragma once
#include <string>

#include "tree/build_options.h"
#include "tree/build_progress.h"
#include "tree/scan_walk.h"
#include "tree/tree_map_file.h"

namespace spw {

// Walks the tree's drive and writes its tree-map file under tree.Name (the name OpenTreeMap
// chose) and its companion file beside it. Both are written under work names first and
// replace the old ones only when complete, so a build that fails or is stopped leaves the
// old map and companion as they were. The steps: depth-first scan, the two aligning passes, branch totals
// and counts, the data-directory recount, each step told to progress (the title screen and
// its countdown of an interactive build; NullBuildProgress in batch mode). On return the
// file is complete, open at record 0, RecordCount is refreshed and progress has finished;
// the caller then resets its ViewState (top 0, previous top -1, cursor row 1), draws the
// map date and the status line, selects the main colours and clears the list area. F7
// calls it on the open tree the same way (it closes the file and opens the new one). A
// failing create of the work files, or less than 100,000 bytes free (code 150), takes them
// away again and throws the fatal create message (TreeMapFailure). The tree-map's folder is
// held for the build (directory_lock.h): one held by another build or run throws the
// FolderBusy message with exit code 75. Other I/O failures throw IoFailure.
void BuildTreeMap(System& sys, TreeMapFile& tree, const BuildOptions& options, BuildProgress& progress);

// Writes the tree-map of a tree already known (an import, not walked) under tree.Name()
// and its companion beside it, under work names moved into place when complete as a build
// does; the drive's root is not read and its folder not held. On return the file is open
// at record 0; the records' sizes are of the measure given. Failures throw as a build's do.
void WriteTreeMapOf(System& sys, TreeMapFile& tree, const DirNode& root, SizeMeasure measure);

// The previous map a build keeps when it replaces one: "SPW32.PRE" beside "SPW32.TRE" (its
// companion "SPW32.PRL" beside it, CompanionName), one earlier generation.
std::string PreviousMapName(const std::string& treeMapName);

// The names a build writes under until it is complete: the tree-map's and its companion's
// with ".NEW" added, in the same folder, so that the finished files replace the old ones in
// one step each.
std::string BuildWorkName(const std::string& name);
// The DOS folder that holds the tree-map file of that name ("C:\SPWK", "C:\" for a root's
// map); empty for a name without a folder.
std::string TreeMapFolder(const std::string& name);

// Rebuilds the drive's tree-map without screens (NullBuildProgress), under the name the open
// step would choose: the data directory's file, or the root's when the data directory does
// not exist. Fails as BuildTreeMap does.
void BuildDriveTreeMap(System& sys, char drive, const BuildOptions& options);

}  // namespace spw
