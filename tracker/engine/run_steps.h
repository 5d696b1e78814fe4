#pragma once

namespace spw {

struct EngineContext;

// The work steps of a run, where a test may have the run stop as if killed: SPW_STOP_AT
// names the step ("walk", "sort", "snapshot", "reports", "summary"). Nothing happens
// without it.
inline constexpr const char* kStopAtVariable = "SPW_STOP_AT";
inline constexpr const char* kStepWalk = "walk";          // SPWX.TMP written
inline constexpr const char* kStepSort = "sort";          // the chunks merged, not yet named
inline constexpr const char* kStepSnapshot = "snapshot";  // the new snapshot under its work name
inline constexpr const char* kStepReports = "reports";    // the compare begun, reports half written
inline constexpr const char* kStepSummary = "summary";    // everything written, nothing committed

void StepReached(const EngineContext& ctx, const char* step);

}  // namespace spw
