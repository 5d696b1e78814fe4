#pragma once
#include "tracker/engine/engine_context.h"

namespace spw {

// Turns SPWX.TMP into the sorted SPWX.DAT: chunks of ChunkRecords records are sorted in
// memory and each merged with what was sorted before (SPWX1X.TMP, through SPWX2X.TMP);
// Progress.Sorting every 700 records read. Ends the program (exit code 0) with a
// message when SPWX.TMP is missing.
void SortSnapshot(EngineContext& ctx, SnapshotState& state);

}  // namespace spw
