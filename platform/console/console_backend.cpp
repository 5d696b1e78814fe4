#include "platform/console/console_backend.h"

#include <chrono>

namespace spw {

int64_t ConsoleBackend::Millis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace spw
