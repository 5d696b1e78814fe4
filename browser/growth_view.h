#pragma once
#include <cstdint>

namespace spw {

struct BrowserState;
class PreviousMap;
class TreeRecords;

// What the growth view's totals line tells: the drive's change since the previous map in
// bytes (the root's branch) and files, and the directories new and removed.
struct GrowthTotals {
  int64_t Bytes = 0, Files = 0, New = 0, Removed = 0;
};

// One pass over the current map against the previous one.
GrowthTotals CountGrowth(TreeRecords& records, const PreviousMap& previous);

// F6 on the tree screen: between the map's figures and the changes since the previous map
// (own size, branch total and files signed, new directories marked, the previous map's
// date in the column titles, the drive's change on the totals line). Without a previous map
// it says so and nothing changes.
void ToggleGrowthView(BrowserState& s);
// Back to the map's figures (a rebuild or a drive change); the previous map is read anew
// when F6 asks again.
void LeaveGrowthView(BrowserState& s);

}  // namespace spw
