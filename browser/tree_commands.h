#pragma once
#include <array>
#include <optional>
#include <string>

#include "common/attendance.h"
#include "tree/directory_ref.h"

namespace spw {

struct OpenTree;

// The commands of the tree screen that open screens of their own: the three pie charts
// (then the bar graph), the drill-down windows and the printed report.
enum class TreeCommand { PieAllDirectories, PieFirstLevel, PieBranch, DrillDown, PrintReport };

// What a command is given: the highlighted directory as the tree screen read it, the open
// tree, whether someone is there, and the colours of the drill-down windows.
struct CommandInput {
  const DirectoryRef* Directory = nullptr;  // null when the tree holds no directory
  OpenTree& Tree;
  Attendance Attended = Attendance::Attended;
  std::array<int, 4> DrillColors{};  // extension window text and background, file window text and background
};

// What the tree screen does after a command.
struct CommandOutcome {
  // The host name of a program chosen in the drill-down, to be run in the command's
  // directory; nothing: the tree screen goes on.
  std::optional<std::string> Launch;
  // The message of a printed report that did not go out whole (the printer not online, a
  // write error); empty when it did (a cancelled one too) and for the other commands.
  std::string Failure;
};

// The port through which the tree screen runs those commands; the program gives the one
// that opens the screens of the charts, the drill-down and the report. Each command puts
// the tree screen's cells back as they were, the status line aside, which the tree screen
// draws again.
class TreeCommands {
 public:
  virtual ~TreeCommands() = default;
  virtual CommandOutcome Run(TreeCommand command, const CommandInput& input) = 0;
};

}  // namespace spw
