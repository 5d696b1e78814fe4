#pragma once
#include <string>
#include <vector>

#include "tracker/engine/engine_context.h"
#include "tracker/engine/run_values.h"

namespace spw {

// The nine lines of SPWX.SUM. Numbers that fit keep the fixed columns (values end in
// column 34); larger ones are written wider.
std::vector<std::string> SummaryLines(const SnapshotState& snapshot, const PreviousValues& previous,
                                      const RunValues& run);
// Creates the summary of the run under its work name (SPWXN.SUM).
void WriteSummary(EngineContext& ctx, const SnapshotState& snapshot, const PreviousValues& previous,
                  const RunValues& run);

}  // namespace spw
