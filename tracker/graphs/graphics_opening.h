#pragma once

namespace spw {

class Console;
class Graphics;

// What a graph does when the graphics driver cannot be registered: give up at once, or
// leave its line on the text screen until Enter.
enum class NoDriverWait { None, ForEnter };

// Opens the graphics screen for a graph. True when it is open on EGA or better; otherwise
// the reason is on the cleared text screen ("cannot register bgi driver", or the adapter
// report and "Hit ENTER to continue." with a wait for Enter) and graphics are closed.
bool OpenGraphForDrawing(Console& con, Graphics& graphics, NoDriverWait wait);

// Reads keys until one ends with Enter.
void WaitForEnterKey(Console& con);

}  // namespace spw
