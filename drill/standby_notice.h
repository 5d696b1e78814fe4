#pragma once

namespace spw {

class Console;
class TextScreen;

// "   Standby...   " in blinking bright white on black at column 32 of the bottom row; those
// colours stay set.
void StandbyNotice(TextScreen& screen);

}  // namespace spw
