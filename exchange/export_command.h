#pragma once
#include <ostream>
#include <string>

namespace spw {

struct System;

// "spwk --export FILE [D:]": walks the drive (the current one when driveArg is empty) and
// writes its export to FILE ("-": standard output), whole or not at all. Returns the exit
// code: 0 when written, 1 when the drive's root cannot be read or the file cannot be
// written (one line on err naming the file and the reason), 2 for a drive the table lacks.
int RunExport(System& sys, const std::string& file, const std::string& driveArg, std::ostream& err);

}  // namespace spw
