#pragma once
#include <string>

namespace spw {

// An I/O error that the engine does not handle: thrown as the IoFailure of the code
// (platform/dos/program_failure.h), which ends the program with the run-time error.
[[noreturn]] void FailIo(int dosError);
// The same for a failure on one file: a second line names it and the host's reason
// ("C:\SPWK\SPWX.DAL: Is a directory").
[[noreturn]] void FailIoOn(int dosError, const std::string& file, const std::string& reason);
// Returns when the code is 0, otherwise FailIo.
inline void CheckIo(int dosError) {
  if (dosError != 0) FailIo(dosError);
}

}  // namespace spw
