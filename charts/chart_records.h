#pragma once
#include <cstdint>
#include <string>

namespace spw {

struct OpenTree;

// What the charts read of one directory of the tree-map.
struct ChartRecordFigures {
  int64_t OwnSize = 0;         // bytes directly in the directory
  int64_t BranchDirCount = 0;  // directories in its branch, itself included; 0 when not known
  std::string Path;            // "C:\DOS\BIN"; root "C:\"
};

// The charts' one way into the tree-map: the record count, each record's figures, a
// branch's total and the name a chart shows for a record. Read failures end the program as
// the tree-map file does.
class ChartRecords {
 public:
  virtual ~ChartRecords() = default;
  virtual int64_t Count() const = 0;
  // 0 <= n < Count().
  virtual void Read(int64_t n, ChartRecordFigures& figures) = 0;
  // The bytes of record n's whole branch (itself and every directory below it).
  virtual int64_t BranchTotal(int64_t n) = 0;
  // The path without the drive ("DOS\BIN"), "(ROOT)" for the root.
  virtual std::string Name(int64_t n) = 0;
};

// The directories of the open tree-map: exact figures and full paths from its companion file
// when it matches, otherwise the stored fields, with the branch total summed over the branch
// as the tree screen's Cum. Size column does.
class TreeMapChartRecords : public ChartRecords {
 public:
  explicit TreeMapChartRecords(OpenTree& tree) : tree_(tree) {}
  int64_t Count() const override;
  void Read(int64_t n, ChartRecordFigures& figures) override;
  int64_t BranchTotal(int64_t n) override;
  std::string Name(int64_t n) override;

 private:
  OpenTree& tree_;
};

}  // namespace spw
