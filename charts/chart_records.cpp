#include "charts/chart_records.h"

#include <cstdint>
#include <limits>

#include "tree/tree_map_file.h"

namespace spw {
namespace {

// The stored directory count at its saturation (the int16 field's largest value) says nothing
// of the real count.
bool CountKnown(int64_t stored) { return stored > 0 && stored < std::numeric_limits<int16_t>::max(); }

}  // namespace

int64_t TreeMapChartRecords::Count() const { return file_.RecordCount(); }

void TreeMapChartRecords::Read(int64_t n, ChartRecordFigures& figures) {
  TreeRecord rec;
  file_.ReadTreeRecord(n, rec);  // read ahead in blocks by the file
  figures.OwnSize = rec.OwnSize;
  figures.BranchDirCount = CountKnown(rec.BranchDirCount) ? rec.BranchDirCount : 0;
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
