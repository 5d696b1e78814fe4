#pragma once
#include "tracker/engine/engine_context.h"

namespace spw {

// Turns SPWX.TMP into the sorted new snapshot SPWXN.DAT: chunks of at most ChunkRecords
// records are sorted in memory and each merged with what was sorted before (SPWX1X.TMP,
// through SPWX2X.TMP); Progress.Sorting every 700 records read. A walk file with its
// companion is sorted with it (the companion order) and the snapshot gets one too. Ends the program (exit code 0) with a
// message when SPWX.TMP is missing.
void SortSnapshot(EngineContext& ctx, SnapshotState& state);

}  // namespace spw
