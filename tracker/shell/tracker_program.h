#pragma once

namespace spw {

struct TrackerServices;

// Runs the windowed tracker on the current drive until it quits. The user's screen is
// saved before and put back after, with the whole screen as the text window, the cursor
// shown at column 1 of row 24 and light grey on black.
void RunTracker(TrackerServices& services);

}  // namespace spw
