#pragma once
#include <cstdint>
#include <string>

namespace spw {

class TreeRecords;

// One directory as the printed report shows it: the stored name and attribute, and the
// exact figures of the directory and its branch.
struct ReportEntry {
  std::string Name;         // code page 437, tree-drawing prefix included
  std::string AttrChar;     // the record's attribute byte
  int64_t OwnSize = 0;      // bytes of the directory's own files
  std::string CumSizeText;  // the branch total in 12 columns, or 12 blanks for a leaf
  int64_t FileCount = 0;
  int64_t BranchDirCount = 0;
};

// Directory n of the open tree (0 <= n < records.Count()), in tree order.
ReportEntry ReadReportEntry(TreeRecords& records, int64_t n);

}  // namespace spw
