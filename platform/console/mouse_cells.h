#pragma once

namespace spw {

// Mouse buttons by their driver number (the button of MouseInput::ButtonEvents) and as bits of
// the buttons held (MouseStatus::Buttons, ButtonEventStatus::Buttons).
inline constexpr int kLeftButton = 0, kRightButton = 1, kMiddleButton = 2;
inline constexpr int kButtonCount = 3;
inline constexpr int kLeftBit = 1, kRightBit = 2, kMiddleBit = 4;
inline constexpr int ButtonBit(int button) { return 1 << button; }

// A text cell of the pointer (1-based).
struct PointerCell {
  int Col = 1, Row = 1;
};

// The driver's virtual pixels: a text row is 8 pixels high; a column is 8 pixels wide in
// 80-column mode and 16 in 40-column mode.
inline constexpr int kRowPixels = 8;
inline constexpr int ColumnPixels(int columns) { return columns == 40 ? 16 : 8; }

// The cell holding the pixel (x, y) on a screen of that many columns.
inline constexpr PointerCell CellOfPixel(int x, int y, int columns) {
  return PointerCell{x / ColumnPixels(columns) + 1, y / kRowPixels + 1};
}
// The top-left pixel of a cell.
inline constexpr int PixelXOfColumn(int col, int columns) { return (col - 1) * ColumnPixels(columns); }
inline constexpr int PixelYOfRow(int row) { return (row - 1) * kRowPixels; }

}  // namespace spw
