#include "tracker/engine/io_failure.h"

#include "platform/dos/runtime_error.h"

namespace spw {

void FailIo(int dosError) { RuntimeErrorExit(dosError); }

}  // namespace spw
