#pragma once
#include <string>

#include "textui/box_frame.h"

namespace spw {

class Console;

// Asks a question in a box with a Yes and a No button; true for yes. Y or Enter answer yes,
// N or a lone Esc no; with a mouse, a release on a button answers. The screen is put back.
bool YesNoBox(Console& con, const std::string& question, const BoxGeometry& box, const BoxColors& colors);

}  // namespace spw
