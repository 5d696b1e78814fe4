#pragma once
#include <string>

#include "textui/box_frame.h"

namespace spw {

class Console;

// Shows three lines and an Ok button and waits for O, Enter, a lone Esc or a click on Ok.
void PromptBox(Console& con, const std::string& line1, const std::string& line2, const std::string& line3,
               const BoxGeometry& box, const BoxColors& colors);

}  // namespace spw
