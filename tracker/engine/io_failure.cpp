#include "tracker/engine/io_failure.h"

#include "platform/dos/runtime_error.h"

namespace spw {

void FailIo(int dosError) { RuntimeErrorExit(dosError); }

void FailIoOn(int dosError, const std::string& file, const std::string& reason) {
  MessageExit("Runtime error " + std::to_string(dosError) + "\n" + file + ": " + reason, dosError);
}

}  // namespace spw
