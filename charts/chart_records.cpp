#include "charts/chart_records.h"

#include <cstdint>
#include <limits>

#include "tree/open_tree.h"
#include "tree/directory_facts.h"

namespace spw {
namespace {

// The stored directory count at its saturation (the int16 field's largest value) says nothing
// of the real count.
bool CountKnown(int64_t stored) { return stored > 0 && stored < std::numeric_limits<int16_t>::max(); }

}  // namespace

int64_t TreeMapChartRecords::Count() const { return tree_.Records.Count(); }

void TreeMapChartRecords::Read(int64_t n, ChartRecordFigures& figures) {
  TreeRecord rec;
  DirectoryFacts facts;
  tree_.Records.Read(n, rec, facts);
  figures.OwnSize = facts.OwnSize;
  figures.BranchDirCount = facts.Exact || CountKnown(facts.BranchDirCount) ? facts.BranchDirCount : 0;
  figures.Path = facts.DosPath;
}

int64_t TreeMapChartRecords::BranchTotal(int64_t n) {
  TreeRecord ref;
  DirectoryFacts facts;
  tree_.Records.Read(n, ref, facts);
  if (facts.Exact) return facts.BranchTotal;
  int64_t total = 0, count = 0;
  tree_.File.BranchTotal(n, ref, total, count);
  return total;
}

std::string TreeMapChartRecords::Name(int64_t n) {
  TreeRecord rec;
  DirectoryFacts facts;
  tree_.Records.Read(n, rec, facts);
  return facts.IsRoot() ? std::string("(ROOT)") : facts.DosPath.substr(3);
}

}  // namespace spw
