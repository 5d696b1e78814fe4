#pragma once
#include <string>

namespace spw {

struct System;

// dir + "/" + name ("/" left out when dir already ends in one); never cut.
std::string JoinPath(const std::string& dir, const std::string& name);
// True when an entry of that host path exists (a directory counts too).
bool FileExists(const std::string& hostPath);

// Looks for the program's name (what follows its last "/"; a directory given with it is not
// searched) in the current directory, then in the PATH entries from left to right, an empty
// entry standing for the current directory. True with the full host path when found;
// false with it empty.
bool FindOnPath(const System& sys, const std::string& program, std::string& fullPath);

}  // namespace spw
