#include "drill/window_place.h"

#include <algorithm>

#include "platform/console/console.h"
#include "textui/screen_services.h"

namespace spw {

namespace {

// The bar colour of a window whose text colour is text: a bright colour's dim form.
int BarBackground(int text) { return text > 8 ? text - 8 : text; }

}  // namespace

int VisibleRows(const DrillWindowPlace& place, int entries) { return std::min(entries, place.MaxRows); }

PickListLayout LayoutOf(const DrillWindowPlace& place, int rows, const DrillColors& colors) {
  PickListLayout layout;
  layout.Title = place.Title;
  layout.Top = place.Top;
  layout.Left = place.Left;
  layout.Rows = rows;
  layout.Width = place.Width;
  layout.TextFg = colors[place.ColorIndex];
  layout.TextBg = colors[place.ColorIndex + 1];
  layout.BarFg = colors[place.ColorIndex + 1];
  layout.BarBg = BarBackground(colors[place.ColorIndex]);
  return layout;
}

void BlankListArea(TextScreen& screen, const DrillWindowPlace& place, int rows) {
  screen.SetWindow(place.AreaLeft, place.Top, place.AreaRight, place.Top + rows - 1);
  screen.ClearWindow();
  screen.SetWindow(1, 1, screen.Columns(), kScreenRows);
}

}  // namespace spw
