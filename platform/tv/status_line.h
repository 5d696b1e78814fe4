#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/tv/view.h"

namespace spw::tv {

// One status line entry: its text ("~F2~ Report", empty for a key-only entry), its key word
// and its command.
struct StatusItem {
  std::string Text;
  uint16_t KeyCode = 0;
  int Command = 0;
};

// The bottom row: the items from column 0, each as space, text, space; a hint after "│ ".
// An item's key gives its command while the command is enabled; the item under the held
// mouse is drawn selected and a release on an enabled item sends its command.
class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusItem> items);
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;
  // The hint shown for the current help context (none when empty).
  std::function<std::string()> Hint;
  const std::vector<StatusItem>& Items() const { return items_; }
  // The item at a column, -1 if none.
  int ItemAt(int x) const;

 private:
  void Track(Event& e);
  std::vector<StatusItem> items_;
  int pressed_ = -1;
};

}  // namespace spw::tv
