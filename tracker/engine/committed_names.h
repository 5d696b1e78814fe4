#pragma once
#include <string>
#include <vector>

#include "platform/dos/dir_search.h"

namespace spw {

// A run leaves the data directory's files in their places until it commits (then the
// generations shift, the previous snapshot goes and the new one and the reports take
// their names). The snapshot lists the data directory as it stands during the walk of a
// run that moves everything first: the previous snapshot as SPWX.OLD, each report set
// one generation further back (generation 11 gone), and no companion or work files.
// Rewrites the entries of the data directory so (names of files only; directories and
// other files stay).
void ShowCommittedNames(std::vector<DirEntry>& entries);

}  // namespace spw
