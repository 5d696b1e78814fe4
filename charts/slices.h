#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_table.h"

namespace spw {

class ChartRecords;

inline constexpr int kMaxSlices = 16;
inline constexpr int kOwnSlices = 15;  // the largest shares; the rest goes to the last slice
inline constexpr size_t kSliceLabelLength = 30;
inline constexpr char kAllOtherLabel[] = "ALL OTHER (";

// One slice of the pie: its share in percent of the chart's total and its label.
struct Slice {
  double Share = 0;
  std::string Label;
};

// Entry i's share (i from 1): 100 x size / total; with a total of 0, 100 / the entry count.
double SliceShare(const ChartTable& table, int64_t i);

// The slices of the table, ordered largest first: one per entry up to 16 entries, else the
// 15 largest shares and "ALL OTHER (n)" with the rest. Labels are the directories' names,
// cut to 30 characters.
std::vector<Slice> SelectSlices(const ChartTable& table, ChartRecords& records);

// Bubbles neighbours until no pass exchanges any: a slice moves before its left neighbour
// only when strictly larger, so equal shares keep their order.
void OrderSlices(std::vector<Slice>& slices);

}  // namespace spw
