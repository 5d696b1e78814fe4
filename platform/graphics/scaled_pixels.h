#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/surface.h"

namespace spw {

// The surface's indices resized to width x height by taking the nearest pixel, row by row.
std::vector<uint8_t> ScaledPixels(const Surface& surface, int width, int height);

}  // namespace spw
