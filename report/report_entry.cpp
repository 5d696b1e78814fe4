#include "report/report_entry.h"

#include "tree/tree_row_text.h"
#include "tree/shown_name.h"
#include "tree/tree_records.h"

namespace spw {

int64_t ReportEntries::Count() const { return records_.Count(); }

ReportEntry ReportEntries::Read(int64_t n) {
  TreeRecord rec;
  DirectoryFacts facts;
  records_.Read(n, rec, facts);
  return ReportEntry{ShownName(rec, facts), rec.AttrChar,     facts.OwnSize, CumulativeSizeText(rec, facts),
                     facts.FileCount,       facts.BranchDirCount};
}

}  // namespace spw
