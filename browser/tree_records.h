#pragma once
#include <cstdint>

#include "tree/tree_record.h"

namespace spw {

class TreeMapFile;

// Record access of the tree screen: the record count and one record by number. The tree
// screen, the search and the placement read through it, record by record.
class TreeRecords {
 public:
  virtual ~TreeRecords() = default;
  virtual int64_t Count() const = 0;
  // Reads record n (0 <= n < Count()); read failures end the program as the file layer does.
  virtual void Read(int64_t n, TreeRecord& rec) = 0;
};

// The records of the open tree-map file (a seek and a read each).
class TreeMapRecords : public TreeRecords {
 public:
  explicit TreeMapRecords(TreeMapFile& file) : file_(file) {}
  int64_t Count() const override;
  void Read(int64_t n, TreeRecord& rec) override;

 private:
  TreeMapFile& file_;
};

}  // namespace spw
