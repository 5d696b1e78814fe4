#include "browser/top_growers.h"

#include <algorithm>

#include "browser/browser_state.h"
#include "browser/place_on_directory.h"
#include "browser/previous_map_pass.h"
#include "browser/tree_screen.h"
#include "platform/console/console.h"
#include "textui/pick_list.h"
#include "textui/saved_text_screen.h"
#include "textui/screen_frame.h"
#include "textui/screen_services.h"
#include "tree/previous_map.h"
#include "tree/tree_records.h"
#include "tree/tree_row_text.h"

namespace spw {

namespace {

constexpr int kChangeWidth = 15;
constexpr int kGrowersTop = 8, kGrowersLeft = 8, kGrowersWidth = 64, kGrowersRows = 13;
constexpr int kRemovedHz = 111, kRemovedMs = 50;

}  // namespace

std::vector<Grower> TopGrowers(TreeRecords& records, const PreviousMap& previous) {
  std::vector<Grower> grown;
  const std::vector<bool> matched = ComparePreviousMap(records, previous, [&](const PreviousMatch& m) {
    if (const int64_t change = m.BranchChange(); change > 0) grown.push_back(Grower{m.Record, change, m.Facts->DosPath});
  });
  const auto larger = [](const Grower& a, const Grower& b) {
    if (a.Change != b.Change) return a.Change > b.Change;
    return a.Record < b.Record;
  };
  const size_t keep = std::min(grown.size(), kMostGrowers);
  std::partial_sort(grown.begin(), grown.begin() + static_cast<std::ptrdiff_t>(keep), grown.end(), larger);
  grown.resize(keep);
  std::vector<Grower> removed;
  for (size_t i = 0; i < matched.size(); ++i) {
    if (matched[i]) continue;
    const PreviousFigures& p = previous.Directories()[i];
    removed.push_back(Grower{-1, -p.Branch, p.DosPath});
  }
  const size_t lost = std::min(removed.size(), kMostRemoved);
  std::partial_sort(removed.begin(), removed.begin() + static_cast<std::ptrdiff_t>(lost), removed.end(),
                    [](const Grower& a, const Grower& b) {
                      if (a.Change != b.Change) return a.Change < b.Change;
                      return a.Path < b.Path;
                    });
  removed.resize(lost);
  grown.insert(grown.end(), removed.begin(), removed.end());
  return grown;
}

std::string GrowerLine(const Grower& grower) {
  std::string change = SignedNumberText(grower.Change, kChangeWidth);
  if (grower.Change == 0) change = std::string(kChangeWidth - 1, ' ') + "0";
  return change + "  " + grower.Path + (grower.Record < 0 ? " (removed)" : "");
}

void ShowTopGrowers(BrowserState& s) {
  Console& con = s.Sys.Con;
  OpenTree& tree = s.Tree;
  if (!EnsurePreviousMap(s, "the top growers")) return;
  const std::vector<Grower> growers = TopGrowers(tree.Records, tree.Previous);
  std::vector<std::string> lines;
  lines.reserve(growers.size());
  for (const Grower& g : growers) lines.push_back(GrowerLine(g));
  if (lines.empty()) lines.push_back(std::string(kChangeWidth - 1, ' ') + "0  (no directory grew)");
  SavedTextScreen saved;
  saved.Save(con.Screen());
  PickListLayout layout;
  layout.Title = " Growth since " + SinceDateText(tree.Previous.DosDate()).substr(7, 8) + "   Directory";
  layout.Top = kGrowersTop;
  layout.Left = kGrowersLeft;
  layout.Rows = kGrowersRows;
  layout.Width = kGrowersWidth;
  layout.TextFg = s.Colors.Drill[0];
  layout.TextBg = s.Colors.Drill[1];
  layout.BarFg = s.Colors.Drill[1];
  layout.BarBg = s.Colors.Drill[0];
  ListPosition pos;
  for (;;) {
    const KeyCode code = PickList(con, s.Keys, layout, lines, pos);
    const int selected = pos.Selected();
    if (code == kKeyEnter && selected >= 1 && selected <= static_cast<int>(growers.size())) {
      const Grower& g = growers[static_cast<size_t>(selected - 1)];
      if (g.Record < 0) {
        Beep(con, kRemovedHz, kRemovedMs);  // not in the tree any more
        continue;
      }
      PlaceOnRecord(g.Record, tree.Records.Count(), s.Browse.View);
    }
    if (code == kKeyEnter || code == kKeyEsc) break;
  }
  saved.Restore(con.Screen());
  s.Browse.View.PrevTopIndex = -1;
}

}  // namespace spw
