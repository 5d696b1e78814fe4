#pragma once
#include <string>
#include <vector>

namespace spw {

struct System;

// The end of a run that wrote its new snapshot and its four reports under their work
// names, as a roll-forward, so that after a kill at any point the data directory holds the
// last complete run or the new one, never a mix:
// 1. every name the commit replaces is checked first: something other than a file in the
//    way (a folder) fails the run with a message naming it, and nothing has moved;
// 2. the work files and the folder are synced: the complete new run is the intent;
// 3. the commit record SPWX.CM1 is written and synced: from here on the commit is done,
//    by this run or by the next start;
// 4. the report sets move to staging names one generation further back (generation 11
//    goes); the record becomes SPWX.CM2;
// 5. the staged sets take their generation names, the new reports the current set's, the
//    new snapshot (and its companion) the previous one's; the record goes.
// Each step can be done again after a kill without harm. The signals that end or stop the
// program wait until the commit has ended.
void CommitRun(System& sys, char drive);

// What a start does before it reads the data directory: an interrupted commit (its record
// there) is finished; without one, the work files of a run that did not commit are
// deleted. Only for a caller that holds the data directory (run_lock.h).
void FinishOrDiscardInterruptedCommit(System& sys, char drive);

// What a run that failed leaves: its work files are deleted, unless its commit record is
// there (the next start finishes that commit).
void DiscardUncommittedWork(System& sys, char drive);

// The host paths of the work files a run makes before its commit (none of them a name the
// commit leaves behind), for deleting them when the run is interrupted.
std::vector<std::string> WorkFileHostPaths(const System& sys, char drive);

// The same for a start that only reads (the windowed tracker, the graphs): done when the
// data directory can be held at once, left to the run that holds it otherwise.
void FinishInterruptedCommitIfFree(System& sys, char drive);

}  // namespace spw
