#pragma once
#include <cstdint>

#include "platform/graphics/fill_style.h"
#include "platform/graphics/lines.h"
#include "platform/graphics/surface.h"

namespace spw {

// Fills the region around the seed in the style: the pixels reached from it through left,
// right, up and down steps without crossing a pixel of the border colour. Nothing is filled
// when the seed is off the screen or itself of the border colour. Works span by span with a
// stack of its own, so any area fills whatever its shape.
void FloodFill(Surface& surface, Point seed, uint8_t border, const FillStyle& style);

}  // namespace spw
