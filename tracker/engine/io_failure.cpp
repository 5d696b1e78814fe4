#include "tracker/engine/io_failure.h"

#include "platform/dos/program_failure.h"

namespace spw {

void FailIo(int dosError) { throw IoFailure{dosError, {}, {}}; }

void FailIoOn(int dosError, const std::string& file, const std::string& reason) {
  throw IoFailure{dosError, file, reason};
}

}  // namespace spw
