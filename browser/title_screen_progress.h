#pragma once
#include <string>

#include "browser/title_screen.h"
#include "tree/build_progress.h"

namespace spw {

class Clock;
class Console;

// The progress of an interactive build on the title screen: the screen opens when the
// build starts; the list shows the directories found, then the aligning lines and the
// formatting banner; at the end come the countdown and the screen from before.
class TitleScreenProgress : public BuildProgress {
 public:
  TitleScreenProgress(Console& con, const Clock& clock, const TitleColors& colors, ProgressRefresh refresh);

  bool Watched() const override { return true; }
  void Started() override;
  void Found(const std::string& name) override;
  void AligningStarted() override;
  void Aligning(const std::string& name) override;
  void FormattingStarted() override;
  void Tick() override;
  void Finished() override;

 private:
  const Clock& clock_;
  TitleScreen screen_;
};

}  // namespace spw
