#pragma once
#include <string>

namespace spw {

class Console;

// Colours of the on-screen keyboard: the text area (11 from InputBox), the screen (1) and
// the highlight (3).
struct KeyboardColors {
  int TextArea = 11, Screen = 1, Highlight = 3;
};

// A keyboard drawn in 40 x 25 text mode whose keys are pressed with the mouse. Returns the
// typed text, empty when ESC was chosen. Without a mouse, one typed line is read instead.
// The text is kept to what its line shows (29 characters).
std::string OnScreenKeyboard(Console& con, const KeyboardColors& colors, int startCol, int textRow);

// What a press at a 40-column cell means: a character to add, the delete key, the Enter
// key, the ESC box, or nothing.
struct KeyboardHit {
  enum class Kind { None, Char, Delete, Enter, Escape } Type = Kind::None;
  char Char = 0;
  int BoxLeft = 0, BoxTop = 0, BoxRight = 0, BoxBottom = 0;  // the item's area
};
KeyboardHit KeyboardItemAt(int col, int row);

}  // namespace spw
