#pragma once
#include <functional>
#include <string>

namespace spw {

// The run-time I/O error exit: restores the screen through the registered hook, writes
// "Runtime error N" on the terminal and exits with code N. Used for I/O errors that no
// caller handles (100 disk read error, 101 disk write error, 2/3/5).
[[noreturn]] void RuntimeErrorExit(int code);

// The console registers the restoring of the terminal here; one hook, replaced on set.
void SetRuntimeErrorHook(std::function<void()> hook);

// Ends the program with a line on standard error: runs the hook (screen restored), writes
// the line and exits with the code.
[[noreturn]] void MessageExit(const std::string& line, int code);

// Ends the program: runs the hook (screen restored) and exits with the code. Every normal
// way out of the programs goes through this.
[[noreturn]] void ProgramExit(int code);

// Ends the program at once, as a kill from outside would: no hook, nothing flushed.
[[noreturn]] void KillProgram();

}  // namespace spw
