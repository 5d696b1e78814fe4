#pragma once
#include <string>
#include <vector>

namespace spw {

class DataDirectoryQuestion;
struct System;

// What "New Stats" runs, without the windowed application, on the current drive:
// RotateGenerations, then RunNewStatistics with the data directory created without
// asking. Returns the lines of the new summary (SPWX.SUM).
std::vector<std::string> RunBatchNewStatistics(System& sys);
// The same with the data directory question put to the user; false (and no summary)
// when the user refused to create it.
bool RunBatchNewStatistics(System& sys, DataDirectoryQuestion& question, std::vector<std::string>& summary);

}  // namespace spw
