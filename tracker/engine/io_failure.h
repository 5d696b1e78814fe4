#pragma once

namespace spw {

// An I/O error that the engine does not handle ends the program with the run-time error
// report carrying the code (screen restored first).
[[noreturn]] void FailIo(int dosError);
// Returns when the code is 0, otherwise FailIo.
inline void CheckIo(int dosError) {
  if (dosError != 0) FailIo(dosError);
}

}  // namespace spw
