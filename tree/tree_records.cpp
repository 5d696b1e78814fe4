#include "tree/tree_records.h"

#include "tree/tree_facts.h"

namespace spw {

int64_t TreeMapRecords::Count() const { return facts_.Count(); }

void TreeMapRecords::Read(int64_t n, TreeRecord& rec, DirectoryFacts& facts) { facts_.Read(n, rec, facts); }

}  // namespace spw
