#include "platform/tv/list_box.h"

namespace spw::tv {

ListBox::ListBox(const Rect& bounds, int numCols, ScrollBar* vScrollBar) : ListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

void ListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  SetRange(static_cast<int>(items_.size()));
  if (Range > 0) FocusItem(0);
}

std::string ListBox::GetText(int item, int maxLen) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<size_t>(item)].substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

}  // namespace spw::tv
