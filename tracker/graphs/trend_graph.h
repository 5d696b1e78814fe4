#pragma once

namespace spw {

class Console;
class Graphics;
struct TrendData;

// The trend graph from opening graphics to closing them: the picture, then a wait that a
// key or a left click ends and in which each right click steps the background colour
// (black first). Without graphics the reason stays on the text screen.
void DrawTrendGraph(Console& con, Graphics& graphics, const TrendData& data);

}  // namespace spw
