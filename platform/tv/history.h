#pragma once
#include <string>
#include <vector>

#include "platform/tv/list_viewer.h"
#include "platform/tv/window.h"

namespace spw::tv {

class InputLine;

// The list a history window shows: the entries newest first.
class HistoryViewer : public ListViewer {
 public:
  HistoryViewer(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar, std::vector<std::string> entries);
  std::string GetText(int item, int maxLen) const override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

 private:
  std::vector<std::string> entries_;
};

// The pop-up under an input line holding its history list; Enter or a double click takes
// the focused entry (cm::kOK), Esc or a click outside closes it.
class HistoryWindow : public Window {
 public:
  HistoryWindow(const Rect& bounds, std::vector<std::string> entries);
  std::string Selection() const;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

 private:
  HistoryViewer* viewer_;
};

// The ▐↓▌ icon beside an input line: a click, or Down while the line has the focus, opens
// the history list of its number; the line's text is added to the list when the line loses
// the focus or the dialog ends with a button.
class History : public View {
 public:
  History(const Rect& bounds, InputLine* link, int historyId);
  InputLine* Link;
  int HistoryId;
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

 private:
  void Open();
  void Record();
};

}  // namespace spw::tv
