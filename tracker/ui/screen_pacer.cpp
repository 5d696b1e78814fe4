#include "tracker/ui/screen_pacer.h"

#include "platform/console/console.h"

namespace spw {

bool ScreenPacer::Due() const { return std::chrono::steady_clock::now() - last_ >= interval_; }

void ScreenPacer::Flush() {
  con_.Flush();
  last_ = std::chrono::steady_clock::now();
}

}  // namespace spw
