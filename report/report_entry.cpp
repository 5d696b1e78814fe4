#include "report/report_entry.h"

#include "browser/browser_state.h"

namespace spw {

int64_t ReportEntries::Count() const { return s_.Tree.Records.Count(); }

ReportEntry ReportEntries::Read(int64_t n) {
  TreeRecord rec;
  s_.Tree.Records.Read(n, rec);
  return ReportEntry{rec.Name, rec.AttrChar, rec.OwnSize, rec.CumSizeText, rec.FileCount, rec.BranchDirCount};
}

}  // namespace spw
