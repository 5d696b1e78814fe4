#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drill/drill_session.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"
#include "tests/support/headless_stack.h"
#include "tests/support/temp_drive.h"
#include "tests/support/volume_overlay.h"
#include "textui/screen_frame.h"

namespace spw::test {

// Records the programs started instead of starting them; each run gives the next of
// Results (0 when they are used up) and calls OnRun first.
class RecordingLauncher : public Launcher {
 public:
  struct Call {
    std::string Program;
    std::vector<std::string> Args;
  };
  DosError Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) override;
  std::vector<Call> Calls;
  std::vector<int> Results;
  std::function<void()> OnRun;
};

// A temporary drive C: (with a volume overlay), a paced headless console with a mouse, a
// fixed clock, a map environment and a recording launcher; the drill-down session on one
// of its directories. Screens: every distinct screen shown while the program waited.
class DrillFixture : public TempDrive, public HeadlessStack<HeadlessBackend, RecordingLauncher> {
 public:
  DrillFixture();
  // The session on the DOS directory ("C:" for the root, "C:\A").
  DrillSession& Open(const std::string& directory);
  // The whole drill-down on it.
  void Run(const std::string& directory);
  // The first waiting screen holding the text (code page 437 rows joined by "\n"); empty
  // when none did.
  std::string ScreenWith(const std::string& text) const;
  std::string ScreenText() const;

  void PushExtended(uint8_t scan) { Backend.PushKey(0, scan); }

  ServiceColors Services;
  KeyReader Keys;
  std::unique_ptr<DrillSession> Session;
  std::vector<std::string> Screens;
};

inline constexpr uint8_t kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F;

}  // namespace spw::test
