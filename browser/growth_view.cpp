#include "browser/growth_view.h"

#include <vector>

#include "browser/browser_state.h"
#include "browser/open_step.h"
#include "browser/tree_screen.h"
#include "platform/console/console.h"
#include "textui/prompt_box.h"
#include "tree/previous_map.h"
#include "tree/tree_records.h"
#include "tree/tree_row_text.h"

namespace spw {

namespace {

constexpr BoxGeometry kNoPreviousBox{16, 5, 65, 12};
constexpr BoxColors kNoPreviousColors{15, 4, 0, 2, 14};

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
  std::vector<bool> matched(previous.Directories().size(), false);
  TreeRecord rec;
  DirectoryFacts facts;
  int64_t previousFiles = 0;
  for (const PreviousFigures& p : previous.Directories()) previousFiles += p.Files;
  const int64_t count = records.Count();
  for (int64_t n = 0; n < count; ++n) {
    records.Read(n, rec, facts);
    totals.Files += facts.FileCount;
    const int64_t at = previous.IndexOf(facts);
    if (at < 0) {
      ++totals.New;
    } else {
      matched[static_cast<size_t>(at)] = true;
    }
    if (n == 0) totals.Bytes = facts.BranchTotal - (at < 0 ? 0 : previous.Directories()[static_cast<size_t>(at)].Branch);
  }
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
  if (!tree.Previous.Loaded() && !tree.Previous.Load(s.Sys, tree.File.Name())) {
    PromptBox(s.Sys.Con, "There is no previous Tree File to compare with:", "each regeneration (F7) keeps the one",
              "it replaces, for the growth view.", kNoPreviousBox, kNoPreviousColors);
    s.Browse.View.PrevTopIndex = -1;
    return;
  }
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
