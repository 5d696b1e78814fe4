#include "tracker/engine/io_failure.h"

#include "platform/dos/program_failure.h"

namespace spw {

void FailIo(int dosError) { throw IoFailure{dosError, {}, {}}; }

}  // namespace spw
