#include "browser/previous_map_pass.h"

#include "browser/browser_state.h"
#include "platform/console/console.h"
#include "textui/prompt_box.h"
#include "tree/tree_records.h"

namespace spw {

namespace {

constexpr BoxGeometry kNoPreviousBox{16, 5, 65, 12};
constexpr BoxColors kNoPreviousColors{15, 4, 0, 2, 14};

}  // namespace

int64_t PreviousMatch::BranchChange() const { return Facts->BranchTotal - (Previous ? Previous->Branch : 0); }

std::vector<bool> ComparePreviousMap(TreeRecords& records, const PreviousMap& previous,
                                     const std::function<void(const PreviousMatch&)>& visit) {
  std::vector<bool> matched(previous.Directories().size(), false);
  TreeRecord rec;
  DirectoryFacts facts;
  const int64_t count = records.Count();
  for (int64_t n = 0; n < count; ++n) {
    records.Read(n, rec, facts);
    const int64_t at = previous.IndexOf(facts);
    if (at >= 0) matched[static_cast<size_t>(at)] = true;
    visit(PreviousMatch{n, &facts, at < 0 ? nullptr : &previous.Directories()[static_cast<size_t>(at)]});
  }
  return matched;
}

bool EnsurePreviousMap(BrowserState& s, const std::string& what) {
  OpenTree& tree = s.Tree;
  if (tree.Previous.Loaded() || tree.Previous.Load(s.Sys, tree.File.Name())) return true;
  PromptBox(s.Sys.Con, "There is no previous Tree File to compare with:", "each regeneration (F7) keeps the one",
            "it replaces, for " + what + ".", kNoPreviousBox, kNoPreviousColors);
  s.Browse.View.PrevTopIndex = -1;
  return false;
}

}  // namespace spw
