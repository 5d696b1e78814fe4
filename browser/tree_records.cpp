#include "browser/tree_records.h"

#include "tree/tree_map_file.h"

namespace spw {

int64_t TreeMapRecords::Count() const { return file_.RecordCount(); }

void TreeMapRecords::Read(int64_t n, TreeRecord& rec) { file_.ReadTreeRecord(n, rec); }

}  // namespace spw
