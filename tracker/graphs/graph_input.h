#pragma once

namespace spw {

class Console;
struct ButtonEventStatus;

// The releases of a button counted since the last look (0 without a mouse).
int ButtonReleases(Console& con, int button);
// The same, with where the last release happened.
int ButtonReleases(Console& con, int button, ButtonEventStatus& status);

// The background colour after a right click: the next one, after 15 back to 0.
int NextBackColor(int color);

}  // namespace spw
