#pragma once

namespace spw {

struct BrowserState;

// Every way out of the program goes through here: the chart work area released, the whole
// screen the window, the user's screen from before the start put back, the cursor at
// column 1, row 24 and shown, the mouse pointer hidden.
void RestoreAndRelease(BrowserState& state);

}  // namespace spw
