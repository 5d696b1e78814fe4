#pragma once
#include "platform/console/mouse_cells.h"

namespace spw {

class Console;

// The mouse as the boxes and screens read it: button presses and releases with the pointer
// cell they happened at (CellOfPixel of the driver's position).

// The buttons held now and the pointer cell (a poll of the mouse state); 0 without a mouse.
int PollButtons(Console& con, PointerCell& cell);
// True when the left button is down now or was pressed since the last query (a click
// whose press and release both came between two polls still counts); cell is where.
// held receives the buttons down after the poll.
bool LeftPressed(Console& con, PointerCell& cell, int& held);
// True when the right button is down now or was pressed since the last query.
bool RightPressed(Console& con);
// Forgets the releases counted so far for the button.
void ClearReleases(Console& con, int button);
// True when the button was released since the last query; cell is the release position.
// The presses before it are used up with it.
bool ReleasedSince(Console& con, int button, PointerCell& cell);
// Waits until the button (its ButtonEvents number) is up, polling the state, and returns
// where it went up; the release (and its press) is not counted again.
PointerCell WaitForRelease(Console& con, int button);

}  // namespace spw
