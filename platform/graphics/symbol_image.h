#pragma once
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/image_placement.h"
#include "platform/graphics/surface.h"

namespace spw {

// The surface drawn with Unicode block symbols in the 16 terminal colours over the cells of
// the placement: for each row the cursor placed at its first cell, then each cell's colours
// (SGR 30-37, 90-97 and 40-47, 100-107) and symbol in UTF-8; attributes reset at the end.
// The texts drawn on the surface (and not drawn over since) are written as characters in
// their colour from the cell where their box starts, on the colour around them.
std::string SymbolImage(const Surface& surface, const Palette& palette, const ImagePlacement& placement);

}  // namespace spw
