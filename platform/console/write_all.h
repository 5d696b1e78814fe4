#pragma once
#include <string_view>

namespace spw {

// Writes every byte to the descriptor: a write cut short goes on with the rest, one
// interrupted by a signal (EINTR) is tried again, and on a descriptor that would block
// (EAGAIN) it waits until the descriptor takes more, up to a second at a time. False when
// a write fails otherwise or the descriptor takes nothing for that second. Uses
// async-signal-safe calls only, so the signal handlers use it too.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace spw
