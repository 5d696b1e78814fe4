#pragma once
#include <string>

#include "common/key_code.h"
#include "common/screen_frame.h"

namespace spw {

class Console;

// Edits text in a field of width cells at (col, row) holding up to maxLen characters;
// mode "N"/"n" is numeric. Returns the key code that ended the editing.
KeyCode EditLine(Console& con, const ServiceColors& colors, KeyReader& keys, std::string& text,
                 int width, int maxLen, int col, int row, char mode, char fill);

}  // namespace spw
