#pragma once
#include <cstdint>
#include <vector>

#include "charts/chart_mode.h"

namespace spw {

class ChartRecords;

// One directory of a chart: its tree-map record and the bytes it counts with.
struct ChartEntry {
  int64_t Record = 0;
  int64_t Size = 0;
  bool operator==(const ChartEntry&) const = default;
};

// The directories of one chart command, largest first, and the sum of their sizes. It holds
// as many entries as the tree has directories.
struct ChartTable {
  std::vector<ChartEntry> Entries;
  int64_t ChartTotal = 0;
  int64_t ChartCount() const { return static_cast<int64_t>(Entries.size()); }
};

// Fills the table for the mode: every directory with its own size; the first level (the root
// with its own size, each first-level directory with its branch total, deeper ones with 0);
// or the branch of the highlighted record (it and the directories below it with their own
// sizes). Then sorts it largest first.
ChartTable CollectChartData(ChartRecords& records, ChartMode mode, int64_t highlighted);

}  // namespace spw
