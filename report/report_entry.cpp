#include "report/report_entry.h"

#include "browser/browser_state.h"
#include "browser/tree_row_text.h"
#include "tree/shown_name.h"

namespace spw {

int64_t ReportEntries::Count() const { return s_.Tree.Records.Count(); }

ReportEntry ReportEntries::Read(int64_t n) {
  TreeRecord rec;
  DirectoryFacts facts;
  s_.Tree.Records.Read(n, rec, facts);
  return ReportEntry{ShownName(rec, facts), rec.AttrChar,     facts.OwnSize, CumulativeSizeText(rec, facts),
                     facts.FileCount,       facts.BranchDirCount};
}

}  // namespace spw
