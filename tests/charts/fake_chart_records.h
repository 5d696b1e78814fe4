#pragma once
#include <string>
#include <vector>

#include "charts/chart_records.h"
#include "tree/tree_map_file.h"

namespace spw::test {

// A tree held in memory: paths and own sizes in tree order; the branch total sums the
// records that follow in the branch.
class FakeChartRecords : public ChartRecords {
 public:
  struct Dir {
    std::string Path;
    int64_t OwnSize = 0;
    int64_t BranchDirCount = 0;
  };
  explicit FakeChartRecords(std::vector<Dir> dirs) : Dirs(std::move(dirs)) {}
  int64_t Count() const override { return static_cast<int64_t>(Dirs.size()); }
  void Read(int64_t n, ChartRecordFigures& f) override {
    const Dir& d = Dirs.at(static_cast<size_t>(n));
    f = {d.OwnSize, d.BranchDirCount, d.Path};
  }
  int64_t BranchTotal(int64_t n) override {
    int64_t total = 0;
    for (size_t k = static_cast<size_t>(n); k < Dirs.size() && InBranch(Dirs[static_cast<size_t>(n)].Path, Dirs[k].Path); ++k)
      total += Dirs[k].OwnSize;
    return total;
  }
  std::string Name(int64_t n) override {
    const std::string& p = Dirs.at(static_cast<size_t>(n)).Path;
    return p.size() < 4 ? "(ROOT)" : p.substr(3);
  }
  std::vector<Dir> Dirs;
};

// A flat tree: the root (own size rootSize) and one first-level directory D1, D2, ... per size.
inline FakeChartRecords FlatTree(int64_t rootSize, const std::vector<int64_t>& sizes) {
  std::vector<FakeChartRecords::Dir> dirs{{"C:\\", rootSize, 0}};
  for (size_t i = 0; i < sizes.size(); ++i) dirs.push_back({"C:\\D" + std::to_string(i + 1), sizes[i], 1});
  return FakeChartRecords(dirs);
}

}  // namespace spw::test
