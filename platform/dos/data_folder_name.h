#pragma once
#include <string>

namespace spw {

// The name of the folder under the programs' state folder that stands for L:\SPWK when the user
// cannot write the drive's root: the letter, then the root path with each "/" written as
// "-", letters, digits, "." and "_" as they are and every other byte as %XX (so "-" is
// %2D). C: on "/usr" is "C-usr", D: on "/srv/my data" is "D-srv-my%20data", C: on "/" is
// "C-". Different roots always give different names; a name that would grow past 120
// bytes keeps its first 100 and ends in "~" and 16 hex digits of a hash of the root path.
std::string DataFolderName(char letter, const std::string& root);

}  // namespace spw
