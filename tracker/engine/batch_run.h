#pragma once
#include <string>
#include <vector>

namespace spw {

struct System;

// What "New Stats" runs, without the windowed application, on the current drive:
// RotateGenerations, then RunNewStatistics with the data directory created without
// asking. Returns the lines of the new summary (SPWX.SUM).
std::vector<std::string> RunBatchNewStatistics(System& sys);

}  // namespace spw
