#pragma once
#include <cstdint>
#include <string>

#include "platform/console/console.h"
#include "platform/console/headless_backend.h"

namespace spw::test {

// A headless console with a mouse whose input comes at a person's pace (PaceInput), so that
// a box polling the keyboard and the mouse in turn sees keys and clicks in their order.
struct BoxFixture {
  BoxFixture() { Backend.PaceInput(); }

  // The characters of a row as the screen holds them (code page 437 bytes).
  std::string Row(int row) const { return Con.Screen().RowText(row); }
  uint8_t Attr(int col, int row) const { return Con.Screen().CellAt(col, row).Attr; }
  // Every row, one line each.
  std::string ScreenText() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) out += Row(row) + "\n";
    return out;
  }

  static constexpr int kRows = 25;
  HeadlessBackend Backend{true};
  Console Con{Backend};
};

}  // namespace spw::test
