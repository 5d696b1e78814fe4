#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tree/previous_map.h"
#include "tree/tree_facts.h"
#include "tree/tree_map_file.h"
#include "tree/tree_records.h"

namespace spw {

struct System;

inline constexpr size_t kChartWorkAreaBytes = 30006;  // 5001 entries of 6 bytes

// Disk figures of the tree drive, read each time the tree is opened.
struct DiskFigures {
  int64_t Size = 0, Free = 0, Used = 0;
};

// The tree of the shown drive: its tree-map file, the records read from it, the disk
// figures and the chart work area, from the open step to a drive change or the end.
struct OpenTree {
  explicit OpenTree(System& sys) : File(sys), Facts(sys, File), Records(Facts) {}
  char Drive = 0;  // 0: the open step takes the current drive
  DiskFigures Disk;
  std::string ReportTotals;  // the totals text of the printed report
  TreeMapFile File;
  TreeFacts Facts;  // the one reader of the records: exact figures and full paths
  TreeMapRecords Records;
  std::vector<uint8_t> ChartWorkArea;
  std::string NotSaved;  // the notice when the map could only be kept in memory ("" when saved)
  // The growth view (F6): the previous map, read when the view is first asked for, and
  // whether the rows show the changes since it.
  PreviousMap Previous;
  enum class Figures { Map, Growth } Shown = Figures::Map;
};

}  // namespace spw
