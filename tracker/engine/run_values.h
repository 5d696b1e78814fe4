#pragma once
#include <cstdint>
#include <string>

namespace spw {

// Taken from the report set that was current before a run (or these texts when there
// was none).
struct PreviousValues {
  std::string PreviousDate = "MM/DD/YY";
  std::string PreviousTime = "HH:MM";
  std::string PreviousSpaceText = "           0";
};

// What the compare of one run found.
struct RunValues {
  int64_t AddedCount = 0, DeletedCount = 0, GrownCount = 0, ShrunkCount = 0;
  int64_t AddedBytes = 0, DeletedBytes = 0, GrownBytes = 0, ShrunkBytes = 0;
  bool FirstRun = false;
  std::string RunDate, RunTime;
};

}  // namespace spw
