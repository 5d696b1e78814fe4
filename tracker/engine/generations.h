#pragma once
#include <string>

#include "tracker/engine/run_values.h"

namespace spw {

class Clock;
class DriveSystem;

inline constexpr int kGenerations = 11;
inline constexpr const char* kReportExtensions[] = {"ADD", "CHG", "DEL", "SUM"};

// Name of a report-set file in the data directory: generation 0 is the current set
// ("SPWX.ADD"), generation n "SPWX<n>.ADD".
std::string ReportSetFile(int generation, const std::string& extension);

// Shifts the report sets one generation back (generation 11 dropped, the current set
// becoming generation 1) and returns the date and time of the outgoing current set and
// its "New  Space in Use" value. A current set whose ADD, CHG or DEL file is there without
// its SUM file is the unfinished set of an interrupted run: those files are deleted, no
// set moves and the values are those of a drive without a current set. A SUM file that
// cannot be read ends the program with the run-time error before any file is moved.
PreviousValues RotateGenerations(const DriveSystem& drives, const Clock& clock, char drive);

}  // namespace spw
