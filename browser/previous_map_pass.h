#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tree/directory_facts.h"
#include "tree/previous_map.h"

namespace spw {

struct BrowserState;
class TreeRecords;

// One directory of the current map against the previous one: its record number, its
// facts, and its directory in the previous map (null for a new one).
struct PreviousMatch {
  int64_t Record = 0;
  const DirectoryFacts* Facts = nullptr;
  const PreviousFigures* Previous = nullptr;
  // The change of the branch total since the previous map (the whole branch when new).
  int64_t BranchChange() const;
};

// Reads every record of the current map in order, tells each with its match, and gives,
// for each directory of the previous map, whether a current one matched it (false: removed).
std::vector<bool> ComparePreviousMap(TreeRecords& records, const PreviousMap& previous,
                                     const std::function<void(const PreviousMatch&)>& visit);

// The previous map of the open tree, read when it is not yet; false, after a box that says
// there is none ("... kept for " what), when the map has none.
bool EnsurePreviousMap(BrowserState& s, const std::string& what);

}  // namespace spw
