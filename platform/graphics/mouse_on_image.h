#pragma once

#include "platform/console/console.h"
#include "platform/graphics/image_placement.h"

namespace spw {

// The surface pixel a button event points at (ButtonEventStatus::Report): by its terminal
// pixel when the terminal reported one and the cell size is known, else by its cell.
Point SurfacePixelOfMouse(const ImagePlacement& image, const MouseReport& report);

}  // namespace spw
