#pragma once
#include <string>

#include "platform/console/console.h"
#include "platform/console/headless_backend.h"

namespace spw {

// A headless console for screen assertions on cells and attributes.
struct HeadlessScreen {
  HeadlessBackend Backend;
  Console Con{Backend};

  uint8_t Ch(int col, int row) const { return Con.Screen().CellAt(col, row).Ch; }
  uint8_t Attr(int col, int row) const { return Con.Screen().CellAt(col, row).Attr; }
  // The characters of cells col .. col + count - 1 of a row.
  std::string Text(int col, int row, int count) const { return Con.Screen().RowText(row).substr(col - 1, count); }
};

inline uint8_t AttrOf(int fore, int back) { return static_cast<uint8_t>((back << 4) | fore); }

}  // namespace spw
