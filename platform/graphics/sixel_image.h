#pragma once
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/surface.h"

namespace spw {

// The surface as a sixel image (DCS ... ST, 7-bit controls) of width x height pixels, its
// colour registers the 16 palette colours exactly; empty when the encoder fails.
std::string SixelImage(const Surface& surface, const Palette& palette, int width, int height);

}  // namespace spw
