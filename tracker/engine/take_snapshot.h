#pragma once
#include "tracker/engine/engine_context.h"

namespace spw {

class DosFile;

// What comes before the walk: counters zeroed, SPWX.DAT moved to SPWX.OLD, the data
// directory question when the directory is missing, SPWX.TMP created (open in walkFile).
// False when the user refused the data directory.
// When SPWX.DAT is missing but SPWX.OLD is there (a run was interrupted after the
// rename), SPWX.OLD is kept as the previous snapshot.
bool PrepareSnapshot(EngineContext& ctx, SnapshotState& state, DosFile& walkFile);

// The snapshot of the current drive: PrepareSnapshot, the counting and recording passes
// over DriveLetter:\ and SortSnapshot. True when SPWX.DAT holds the new snapshot (and
// SPWX.OLD the previous one, if any); false when refused.
bool TakeSnapshot(EngineContext& ctx, SnapshotState& state);

}  // namespace spw
