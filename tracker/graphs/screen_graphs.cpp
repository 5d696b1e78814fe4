#include "tracker/graphs/screen_graphs.h"

#include "platform/system.h"
#include "tracker/graphs/month_graphs.h"
#include "tracker/graphs/trend_graph.h"

namespace spw {

void ScreenGraphs::DrawTrendGraph(const TrendData& data) { spw::DrawTrendGraph(sys_.Con, graphics_, data); }

bool ScreenGraphs::RunMonthGraphs(bool mouse) { return spw::RunMonthGraphs(sys_, graphics_, mouse, monthBackColor_); }

}  // namespace spw
