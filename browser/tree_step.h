#pragma once
#include <optional>

#include "browser/tree_commands.h"
#include "tree/directory_ref.h"

namespace spw {

// What the main loop does after one action of the tree screen.
enum class TreeStepKind {
  Stay,           // the tree screen waits for the next action
  Exit,           // Esc: the program ends where it started
  ChangeDirExit,  // Space: the program ends in the highlighted directory
  Command,        // F3 to F5, Enter, F8 and "*": a command with a screen of its own
  Chain,          // Shift+F2 / Shift+F4: the user's screen is back and the keys are queued
  DriveChange,    // F2: the drive selection
};

struct TreeStep {
  TreeStepKind Kind = TreeStepKind::Stay;
  TreeCommand Command = TreeCommand::DrillDown;  // which command, for Command
  // ChangeDirExit, Command: the highlighted directory, read once as the action ended;
  // nothing when the tree holds none.
  std::optional<DirectoryRef> Directory;
};

}  // namespace spw
