#pragma once

#include "browser/title_screen_progress.h"

namespace spw {

struct BrowserState;

// The progress of an interactive build: the title screen in the scheme's
// title colours.
TitleScreenProgress TitleScreenFor(BrowserState& state);

// Opens the tree drive's tree-map (building it when missing) and shows the tree screen on
// the current directory: mouse reset, disk figures read, colour
// scheme chosen, frame, date, scroll bar, shadow and status line drawn.
void OpenStep(BrowserState& state);

// The map date from the tree-map file's time stamp.
void DrawMapDateOf(BrowserState& state);

}  // namespace spw
