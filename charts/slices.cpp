#include "charts/slices.h"

#include <utility>

#include "charts/chart_records.h"
#include "common/number_text.h"

namespace spw {
namespace {

constexpr int64_t kNoEntry = -1;
constexpr double kWholeShare = 100.0;

// A slice while the entries are dealt out: the entry it stands for (kNoEntry: "ALL OTHER").
struct Pick {
  double Share = 0;
  int64_t Entry = kNoEntry;
};

// The smallest of the own slices, the first of equal ones.
size_t SmallestOwnSlice(const std::vector<Pick>& picks) {
  size_t found = 0;
  double smallest = kWholeShare;
  for (size_t k = 0; k < kOwnSlices; ++k) {
    if (picks[k].Share < smallest) {
      smallest = picks[k].Share;
      found = k;
    }
  }
  return found;
}

std::vector<Pick> DealEntries(const ChartTable& table) {
  const int64_t count = table.ChartCount();
  std::vector<Pick> picks;
  if (count <= kMaxSlices) {
    for (int64_t i = 1; i <= count; ++i) picks.push_back({SliceShare(table, i), i - 1});
    return picks;
  }
  picks.resize(kMaxSlices);
  Pick& rest = picks[kMaxSlices - 1];
  for (int64_t i = 1; i <= count; ++i) {
    const double share = SliceShare(table, i);
    if (i <= kOwnSlices) {
      picks[static_cast<size_t>(i - 1)] = {share, i - 1};
      continue;
    }
    Pick& smallest = picks[SmallestOwnSlice(picks)];
    if (share < smallest.Share) {
      rest.Share += share;
    } else {
      rest.Share += smallest.Share;
      smallest = {share, i - 1};
    }
  }
  return picks;
}

std::string LabelOf(const Pick& pick, const ChartTable& table, ChartRecords& records) {
  if (pick.Entry == kNoEntry)
    return kAllOtherLabel + FormatThousands(std::to_string(table.ChartCount() - kOwnSlices)) + ")";
  return records.Name(table.Entries[static_cast<size_t>(pick.Entry)].Record).substr(0, kSliceLabelLength);
}

}  // namespace

double SliceShare(const ChartTable& table, int64_t i) {
  if (table.ChartTotal == 0) return kWholeShare / static_cast<double>(table.ChartCount());
  return kWholeShare * static_cast<double>(table.Entries[static_cast<size_t>(i - 1)].Size) /
         static_cast<double>(table.ChartTotal);
}

std::vector<Slice> SelectSlices(const ChartTable& table, ChartRecords& records) {
  std::vector<Slice> slices;
  for (const Pick& pick : DealEntries(table)) slices.push_back({pick.Share, LabelOf(pick, table, records)});
  OrderSlices(slices);
  return slices;
}

void OrderSlices(std::vector<Slice>& slices) {
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (size_t i = 0; i + 1 < slices.size(); ++i) {
      if (slices[i].Share < slices[i + 1].Share) {
        std::swap(slices[i], slices[i + 1]);
        exchanged = true;
      }
    }
  }
}

}  // namespace spw
