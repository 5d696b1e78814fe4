#include "charts/chart_records.h"

#include "tree/tree_map_file.h"

namespace spw {
namespace {

// The stored directory count at its saturation says nothing of the real count.
constexpr int64_t kSaturatedDirCount = 32767;

}  // namespace

int64_t TreeMapChartRecords::Count() const { return file_.RecordCount(); }

void TreeMapChartRecords::Read(int64_t n, ChartRecordFigures& figures) {
  TreeRecord rec;
  file_.ReadTreeRecord(n, rec);  // read ahead in blocks by the file
  figures.OwnSize = rec.OwnSize;
  figures.BranchDirCount = rec.BranchDirCount > 0 && rec.BranchDirCount < kSaturatedDirCount ? rec.BranchDirCount : 0;
  figures.Path = rec.Path;
}

int64_t TreeMapChartRecords::BranchTotal(int64_t n) {
  TreeRecord ref;
  file_.ReadTreeRecord(n, ref);
  int64_t total = 0, count = 0;
  file_.BranchTotal(n, ref, total, count);
  return total;
}

std::string TreeMapChartRecords::Name(int64_t n) {
  return file_.RelativeDirName(n);
}

}  // namespace spw
