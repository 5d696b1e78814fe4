#include "charts/chart_table.h"

#include "charts/chart_records.h"
#include "common/saturating_sum.h"
#include "common/sort.h"
#include "tree/tree_map_file.h"

namespace spw {
namespace {

bool LargerFirst(const void* a, const void* b, void*) {
  return static_cast<const ChartEntry*>(a)->Size > static_cast<const ChartEntry*>(b)->Size;
}

void Add(ChartTable& table, int64_t record, int64_t size) {
  table.Entries.push_back({record, size});
  AddSaturating(table.ChartTotal, size);
}

// The highlighted directory and the records after it that lie in its branch; the run also
// ends after the branch's stored directory count when that is known.
void CollectBranch(ChartRecords& records, int64_t highlighted, ChartTable& table) {
  ChartRecordFigures top, rec;
  records.Read(highlighted, top);
  for (int64_t n = highlighted; n < records.Count(); ++n) {
    if (top.BranchDirCount > 0 && n - highlighted >= top.BranchDirCount) break;
    records.Read(n, rec);
    if (!InBranch(top.Path, rec.Path)) break;
    Add(table, n, rec.OwnSize);
  }
}

bool IsFirstLevelPath(const std::string& path) { return PathDepth(path) == 1; }

void CollectAll(ChartRecords& records, ChartMode mode, ChartTable& table) {
  table.Entries.reserve(static_cast<size_t>(records.Count()));
  ChartRecordFigures rec;
  for (int64_t n = 0; n < records.Count(); ++n) {
    records.Read(n, rec);
    int64_t size = rec.OwnSize;
    if (mode == ChartMode::FirstLevel && n > 0) size = IsFirstLevelPath(rec.Path) ? records.BranchTotal(n) : 0;
    Add(table, n, size);
  }
}

}  // namespace

ChartTable CollectChartData(ChartRecords& records, ChartMode mode, int64_t highlighted) {
  ChartTable table;
  if (mode == ChartMode::Branch) {
    if (highlighted >= 0 && highlighted < records.Count()) CollectBranch(records, highlighted, table);
  } else {
    CollectAll(records, mode, table);
  }
  SortArray(table.Entries.data(), static_cast<uint32_t>(table.Entries.size()), sizeof(ChartEntry), LargerFirst);
  return table;
}

}  // namespace spw
