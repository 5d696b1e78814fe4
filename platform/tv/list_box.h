#pragma once
#include <string>
#include <vector>

#include "platform/tv/list_viewer.h"

namespace spw::tv {

// A list viewer over a list of strings; the focused item is the selection.
class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, int numCols, ScrollBar* vScrollBar);
  void NewList(std::vector<std::string> items);
  const std::vector<std::string>& List() const { return items_; }
  int Selection() const { return Focused; }
  std::string GetText(int item, int maxLen) const override;

 private:
  std::vector<std::string> items_;
};

}  // namespace spw::tv
