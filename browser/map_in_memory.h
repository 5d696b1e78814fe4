#pragma once
#include <functional>
#include <string>

namespace spw {

struct System;

// A disk tool is most needed when the disk is full. Runs a step that writes the drive's
// tree-map (the open step's build, F7); when the map cannot be written where it belongs (no
// space, a quota, a read-only file system, no rights), the drive's data folder moves into
// memory for the rest of the run and the step runs again there, so that the tree screen,
// the charts, the drill-down and the report work on the scan. Returns the one-line notice
// that says so, with the folder and the reason; "" when the map was saved. A failure of the
// step in memory too ends the program as before.
std::string WriteMapOrKeepInMemory(System& sys, char drive, const std::function<void()>& step);

}  // namespace spw
