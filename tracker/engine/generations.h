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
// its "New  Space in Use" value. A current ADD file without its SUM file ends the program
// with the run-time error before any file is moved.
PreviousValues RotateGenerations(const DriveSystem& drives, const Clock& clock, char drive);

}  // namespace spw
