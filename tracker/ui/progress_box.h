#pragma once
#include <cstdint>
#include <vector>

#include "textui/saved_text_screen.h"

namespace spw {

class TextScreen;
class RandomSource;
class ScreenPacer;

// The small box of the sort and the compare at a random place of the saved screen:
// "Sorting..." with the percentage when it was forced, "Comparing..." otherwise; drawn on
// every 900th call.
class ProgressBox {
 public:
  ProgressBox(TextScreen& screen, RandomSource& random, ScreenPacer& pacer,
              const SavedTextScreen& savedScreen)
      : screen_(screen), random_(random), pacer_(pacer), savedScreen_(savedScreen) {}

  void Reset() { counter_ = 0; }
  // The sort's forced call: the next Show draws the "Sorting..." box.
  void Force() { counter_ = -1; }
  void Show(int64_t percent);
  int64_t Counter() const { return counter_; }

 private:
  TextScreen& screen_;
  RandomSource& random_;
  ScreenPacer& pacer_;
  const SavedTextScreen& savedScreen_;
  int64_t counter_ = 0;
};

}  // namespace spw
