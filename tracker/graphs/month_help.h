#pragma once

namespace spw {

class Console;
class Graphics;

// The help panel over the month graphs, until a key or a button.
void ShowMonthHelp(Console& con, Graphics& graphics, bool mouse);

// Waits until a button is down or a key was read; with a mouse, a button then waits for a
// release. A further waiting key character is read too.
void WaitKeyOrButton(Console& con, Graphics& graphics, bool mouse);

}  // namespace spw
