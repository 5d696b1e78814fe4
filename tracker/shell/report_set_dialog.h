#pragma once

namespace spw::tv {
class Application;
}

namespace spw {

// The user's choice among the report sets: the set number (1 the current set, n + 1
// generation n) and whether the list ended with OK.
struct ReportSetChoice {
  bool Ok = false;
  int SetNumber = 0;
};

// " Available Summaries": the sets of the current drive, newest first; without a current
// set, the "No statistics" message and no choice.
ReportSetChoice ChooseReportSet(tv::Application& app);

}  // namespace spw
