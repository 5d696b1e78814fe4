#pragma once
#include "drill/drill_colors.h"
#include "textui/pick_list.h"

namespace spw {

class Console;
class TextScreen;

// Where a drill-down window stands on the screen and which pair of the drill colours it
// takes: the pick list's top-left corner, width and most rows, the columns its frame and
// shadow cover, and the index of its text colour (the background follows it).
struct DrillWindowPlace {
  const char* Title;
  int Top, Left, Width, MaxRows;
  int AreaLeft, AreaRight;
  int ColorIndex;
};

// The rows the window shows for that many entries.
int VisibleRows(const DrillWindowPlace& place, int entries);

// The pick list's layout for the window showing that many rows, in its colours.
PickListLayout LayoutOf(const DrillWindowPlace& place, int rows, const DrillColors& colors);

// Clears the cells the window's list covers, before the list is drawn again in a new order.
void BlankListArea(TextScreen& screen, const DrillWindowPlace& place, int rows);

}  // namespace spw
