#pragma once
#include <cstdint>
#include <vector>

#include "platform/console/text_screen.h"

namespace spw {

// The whole text screen (every cell of its columns and 25 rows) as it was when saved: a box
// or a screen drawn over it puts it back with Restore, as often as it needs. Saving again
// takes the screen of that moment.
class SavedTextScreen {
 public:
  SavedTextScreen() = default;
  explicit SavedTextScreen(const TextScreen& screen) { Save(screen); }
  void Save(const TextScreen& screen);
  void Restore(TextScreen& screen) const;
  const SavedCells& Cells() const { return cells_; }

 private:
  SavedCells cells_;  // row by row
};

}  // namespace spw
