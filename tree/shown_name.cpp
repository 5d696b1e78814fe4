/*
 * Puts a directory's tree prefix before its name, giving up the full prefix when space is short.
 */
#include "tree/shown_name.h"

#include <algorithm>

#include "tree/tree_prefix.h"

namespace spw {

std::string ShownName(const TreeRecord& rec, const DirectoryFacts& facts) {
  std::string prefix = RecordPrefix(rec, facts.Depth);
  // The min stops the unsigned subtraction from wrapping: a prefix of 23 leaves 0.
  const size_t left = kShownNameColumns - std::min(kShownNameColumns, prefix.size());
  if (!facts.IsRoot() && left < kLeastNameShown && facts.Name.size() > left)
    prefix = std::to_string(facts.Depth) + (facts.LaterSibling ? kLineTee : kLineCorner) + kLineHorizontal;
  return prefix + facts.Name;
}

}  // namespace spw
