#include "tracker/shell/report_window_place.h"

#include "tracker/ui/random_source.h"

namespace spw {

ReportWindowOrigin RandomReportOrigin(RandomSource& random) {
  ReportWindowOrigin origin;
  origin.Column = random.Below(kReportWindowColumns);
  origin.Row = random.Below(kReportWindowRows);
  return origin;
}

}  // namespace spw
