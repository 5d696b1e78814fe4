#pragma once
#include <cstdint>
#include <vector>

#include "textui/box_frame.h"
#include "textui/mouse_input.h"
#include "textui/saved_text_screen.h"

namespace spw {

class Console;

// The opening and closing shared by the question boxes (YesNoBox, PromptBox): the mouse
// reset (true when it can be used), the screen saved, the cursor hidden, the pointer
// shown and the box drawn; then the screen put back with cursor and pointer shown.
bool OpenQuestionBox(Console& con, const BoxGeometry& box, const BoxColors& colors, SavedTextScreen& saved);
void CloseQuestionBox(Console& con, const SavedTextScreen& saved);

// The character of a waiting key, upper-cased (0 for an extended key); got is false when
// no key was waiting.
unsigned char WaitingKey(Console& con, bool& got);

// When the left button is down (or was just pressed): waits for its release and gives its
// cell.
bool LeftClick(Console& con, bool mouse, PointerCell& cell);

}  // namespace spw
