#pragma once
#include <string>

namespace spw {

struct DrillSession;
struct FileEntry;

// What Enter on a file does.
enum class LaunchChoice {
  Run,       // a program: runs when the disk map has ended
  AskBatch,  // a script or a .BAT program: the batch question decides
  Browse,    // anything else (a file that cannot run here included)
};

// The choice for a file of that host name that is (or is not) an executable regular file
// and does (or does not) start with "#!".
LaunchChoice LaunchChoiceOf(const std::string& hostName, bool executable, bool script);

// Enter on an entry: marks a program to be run (the session's run flag and program name,
// its whole host name) at once or after the batch question; leaves both unset otherwise.
void ChooseLaunch(DrillSession& s, const FileEntry& entry);

}  // namespace spw
