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
// The colours the terminal says it shows: the 16 (SGR 30-37 ... as above), the 256 of
// SGR 38;5 and 48;5, or true colours (SGR 38;2 and 48;2).
enum class SymbolColors { Sixteen, Indexed256, True };

std::string SymbolImage(const Surface& surface, const Palette& palette, const ImagePlacement& placement,
                        SymbolColors colors = SymbolColors::Sixteen);

}  // namespace spw
