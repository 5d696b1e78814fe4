#pragma once
#include <vector>

#include "platform/tv/view.h"

namespace spw::test {

// An invisible view that notes every command and broadcast that reaches it after the
// focused views had their turn.
struct CommandRecorder : tv::View {
  CommandRecorder() : tv::View(tv::Rect(0, 0, 0, 0)) {
    Options |= tv::of::kPostProcess;
    EventMask = tv::ev::kCommand | tv::ev::kBroadcast;
  }
  void HandleEvent(tv::Event& e) override {
    if (e.What == tv::ev::kCommand) Commands.push_back(e.Message.Command);
    if (e.What == tv::ev::kBroadcast) Broadcasts.push_back(e.Message.Command);
  }
  std::vector<int> Commands;
  std::vector<int> Broadcasts;
};

}  // namespace spw::test
