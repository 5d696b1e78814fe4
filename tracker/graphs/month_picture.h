#pragma once
#include <vector>

#include "tracker/engine/month_calendar.h"

namespace spw {

class Graphics;
struct MonthStatistics;
struct MonthView;

inline constexpr char kMonthNames[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Draws both month graphs of the view on the cleared graphics screen (counts above, sizes
// below, newest month on the left), the buttons and the labels. Sets the view's
// BarsAcross and returns the column of each bar's month label, left to right.
std::vector<int> DrawMonthGraphs(Graphics& graphics, const MonthStatistics& stats, MonthView& view,
                                 MonthYear current);

}  // namespace spw
