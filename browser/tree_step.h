#pragma once
#include <string>

namespace spw {

// What the main loop does after one action of the tree screen.
enum class TreeStepKind {
  Stay,           // the tree screen waits for the next action
  Exit,           // Esc: the program ends where it started
  ChangeDirExit,  // Space: the program ends in the highlighted directory
  DrillDown,      // Enter: the drill-down of the highlighted directory
  Launch,         // the drill-down chose a program: it runs in the drilled directory
  Chain,          // Shift+F2 / Shift+F4: the user's screen is back and the keys are queued
  DriveChange,    // F2: the drive selection
};

struct TreeStep {
  TreeStepKind Kind = TreeStepKind::Stay;
  // ChangeDirExit, DrillDown: the highlighted directory's full host path relative to the
  // drive's root ("" for the root).
  std::string Directory;
};

}  // namespace spw
