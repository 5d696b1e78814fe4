#include "browser/growth_view.h"

#include <vector>

#include "browser/browser_state.h"
#include "browser/open_step.h"
#include "browser/previous_map_pass.h"
#include "browser/tree_screen.h"
#include "platform/console/console.h"
#include "tree/previous_map.h"
#include "tree/tree_records.h"
#include "tree/tree_row_text.h"

namespace spw {

namespace {

void ShowGrowthHeading(BrowserState& s, const GrowthTotals& totals) {
  DrawSinceDate(s.Sys.Con.Screen(), s.Colors, s.Tree.Previous.DosDate());
  DrawTotalsLine(s.Sys.Con.Screen(), s.Colors, GrowthTotalsLine(totals.Bytes, totals.Files, totals.New, totals.Removed));
}

void ShowMapHeading(BrowserState& s) {
  DrawMapDateOf(s);
  DrawTotalsLine(s.Sys.Con.Screen(), s.Colors, TotalsLine(s.Tree.Disk.Size, s.Tree.Disk.Used, s.Tree.Disk.Free));
}

}  // namespace

GrowthTotals CountGrowth(TreeRecords& records, const PreviousMap& previous) {
  GrowthTotals totals;
  int64_t previousFiles = 0;
  for (const PreviousFigures& p : previous.Directories()) previousFiles += p.Files;
  const std::vector<bool> matched = ComparePreviousMap(records, previous, [&](const PreviousMatch& m) {
    totals.Files += m.Facts->FileCount;
    if (!m.Previous) ++totals.New;
    if (m.Record == 0) totals.Bytes = m.BranchChange();
  });
  totals.Files -= previousFiles;
  for (const bool m : matched)
    if (!m) ++totals.Removed;
  return totals;
}

void ToggleGrowthView(BrowserState& s) {
  OpenTree& tree = s.Tree;
  if (tree.Shown == OpenTree::Figures::Growth) {
    LeaveGrowthView(s);
    return;
  }
  if (!EnsurePreviousMap(s, "the growth view")) return;
  tree.Shown = OpenTree::Figures::Growth;
  ShowGrowthHeading(s, CountGrowth(tree.Records, tree.Previous));
  s.Browse.View.PrevTopIndex = -1;
}

void LeaveGrowthView(BrowserState& s) {
  const bool shown = s.Tree.Shown == OpenTree::Figures::Growth;
  s.Tree.Shown = OpenTree::Figures::Map;
  s.Tree.Previous.Clear();
  if (shown) ShowMapHeading(s);
  s.Browse.View.PrevTopIndex = -1;
}

}  // namespace spw
