#pragma once
#include <cstdint>
#include <vector>

namespace spw {

class TextScreen;

// The whole text screen (every cell of its columns and 25 rows) as it was when saved: a box
// or a screen drawn over it puts it back with Restore, as often as it needs. Saving again
// takes the screen of that moment.
class SavedTextScreen {
 public:
  SavedTextScreen() = default;
  explicit SavedTextScreen(const TextScreen& screen) { Save(screen); }
  void Save(const TextScreen& screen);
  void Restore(TextScreen& screen) const;
  const std::vector<uint8_t>& Cells() const { return cells_; }

 private:
  std::vector<uint8_t> cells_;  // (character, attribute) pairs, row by row
};

}  // namespace spw
