#pragma once
#include <string>

namespace spw {

struct System;

// dir + "/" + name ("/" left out when dir already ends in one); never cut.
std::string JoinPath(const std::string& dir, const std::string& name);
// True when an entry of that host path exists (a directory counts too).
bool FileExists(const std::string& hostPath);

// Finds the program: an absolute path as it is; otherwise its name (what follows its last
// "/") in the absolute PATH entries from left to right, never in the current directory
// (empty and relative entries are passed over). True with the full host path when found;
// false with it empty.
bool FindOnPath(const System& sys, const std::string& program, std::string& fullPath);

}  // namespace spw
