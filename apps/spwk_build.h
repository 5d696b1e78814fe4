#pragma once
#include <ostream>
#include <string>

namespace spw {

struct System;

// "spwk --build [D:]": rebuilds the tree-map of the drive the argument names ("D:", any
// case), or of the current drive when it is empty, without screens and with the sizes the
// environment asks for (SizeMeasureFromEnvironment), and gives the exit code
// (0). An argument that names no drive of the drive table is said on err and gives 2. A
// fatal message of the build goes to out (another build or run holding the folder: to err,
// each line after "spwk --build: ") and gives its exit code.
int RunBuildCommand(System& sys, const std::string& driveArg, std::ostream& out, std::ostream& err);

}  // namespace spw
