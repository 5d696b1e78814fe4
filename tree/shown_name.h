#pragma once
#include <string>

#include "tree/directory_facts.h"
#include "tree/tree_record.h"

namespace spw {

// The columns a directory's name part has on the tree screen and in the printed report.
inline constexpr size_t kShownNameColumns = 20;
// A prefix that leaves fewer columns than this to a name that does not fit in them is shortened.
inline constexpr size_t kLeastNameShown = 8;

// A directory as the tree screen and the printed report show it: the tree prefix and the
// full name. When the prefix of a deep directory leaves fewer than 8 of the 20 columns and
// the name does not fit in what it leaves, the prefix becomes the depth in digits and the
// directory's own connector ("12" C3h C4h), so that the name stays in sight.
std::string ShownName(const TreeRecord& rec, const DirectoryFacts& facts);

}  // namespace spw
