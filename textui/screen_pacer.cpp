#include "textui/screen_pacer.h"

#include "platform/console/console.h"

namespace spw {

bool ScreenPacer::Due() const { return !lastMs_ || con_.Millis() - *lastMs_ >= interval_.count(); }

void ScreenPacer::Flush() {
  con_.Flush();
  lastMs_ = con_.Millis();
}

}  // namespace spw
