#pragma once
#include "browser/tree_commands.h"

namespace spw {

struct BrowserState;

// Runs one of the commands with screens of their own on the directory the tree screen read
// (null when the tree holds none), then draws the tree screen's status line again; returns
// what the command asks of the tree screen next.
CommandOutcome RunTreeCommand(BrowserState& state, TreeCommand command, const DirectoryRef* directory);

}  // namespace spw
