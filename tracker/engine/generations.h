#pragma once
#include <string>

#include "tracker/engine/run_values.h"

namespace spw {

class Clock;
class DriveSystem;

inline constexpr int kGenerations = 11;
// The files of a report set: the four reports and the directory summary.
inline constexpr const char* kReportExtensions[] = {"ADD", "CHG", "DEL", "SUM", "DIR"};

// Name of a report-set file in the data directory: generation 0 is the current set
// ("SPWX.ADD"), generation n "SPWX<n>.ADD".
std::string ReportSetFile(int generation, const std::string& extension);

// The date and time of the current set and its "New  Space in Use" value (the texts of a
// drive without a current set when there is none). A current ADD file whose SUM file
// cannot be read ends the program with the run-time error.
PreviousValues ReadPreviousValues(const DriveSystem& drives, const Clock& clock, char drive);
// Shifts the report sets one generation back: generation 11 dropped, the current set
// becoming generation 1. Failures are ignored.
void ShiftGenerations(const DriveSystem& drives, char drive);
// ReadPreviousValues, then ShiftGenerations: nothing has moved when the first fails.
PreviousValues RotateGenerations(const DriveSystem& drives, const Clock& clock, char drive);

}  // namespace spw
