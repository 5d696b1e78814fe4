#pragma once
#include <string>

namespace spw {

// An I/O error that the engine does not handle ends the program with the run-time error
// report carrying the code (screen restored first).
[[noreturn]] void FailIo(int dosError);
// The same for a failure on one file: a second line names it and the host's reason
// ("C:\SPWK\SPWX.DAL: Is a directory").
[[noreturn]] void FailIoOn(int dosError, const std::string& file, const std::string& reason);
// Returns when the code is 0, otherwise FailIo.
inline void CheckIo(int dosError) {
  if (dosError != 0) FailIo(dosError);
}

}  // namespace spw
