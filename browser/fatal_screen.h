#pragma once

#include "tree/tree_map_failure.h"

namespace spw {

struct BrowserState;

// A fatal message of the tree-map file on the disk map's screen: for a record's seek or
// read the tone, a new line and the active window cleared; then the user's screen put back
// (RestoreAndRelease); for a failed open the whole screen cleared; then the lines.
void ShowFatalMessage(BrowserState& state, const FatalMessage& message);

// How the disk map ends on a fatal message: shown as ShowFatalMessage shows it, then the
// terminal handed back and the lines printed again on standard output, so that they stay on
// the user's screen once the program has ended.
void ShowFatalAndHandBack(BrowserState& state, const FatalMessage& message);

}  // namespace spw
