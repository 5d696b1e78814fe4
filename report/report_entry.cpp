#include "report/report_entry.h"

#include "browser/tree_records.h"

namespace spw {

ReportEntry ReadReportEntry(TreeRecords& records, int64_t n) {
  TreeRecord rec;
  records.Read(n, rec);
  return ReportEntry{rec.Name, rec.AttrChar, rec.OwnSize, rec.CumSizeText, rec.FileCount, rec.BranchDirCount};
}

}  // namespace spw
