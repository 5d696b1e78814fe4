#pragma once
#include <string>
#include <vector>

#include "tracker/engine/engine_context.h"

namespace spw {


// What "New Stats" runs, without the windowed application, on the current drive:
// ReadPreviousValues, then RunNewStatistics (whose commit shifts the generations), every step told to progress. False (and no
// summary) when progress refused to have the data directory created; otherwise summary
// holds the lines of the new summary (SPWX.SUM). options sets the walk threads (the chunk
// records too); changes, when given, hears of every change the compare reports.
bool RunBatchNewStatistics(System& sys, RunProgress& progress, std::vector<std::string>& summary,
                           const EngineOptions& options = {}, ChangeListener* changes = nullptr);
// The same with NullProgress: nothing drawn, the data directory created without asking.
std::vector<std::string> RunBatchNewStatistics(System& sys);

}  // namespace spw
