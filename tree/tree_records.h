#pragma once
#include <cstdint>

#include "tree/directory_facts.h"
#include "tree/tree_record.h"

namespace spw {

class TreeFacts;

// Record access of the open tree-map: the record count and one record by number with its
// facts (exact figures and the full path when the tree-map's companion file matches). The
// tree screen, the search and the placement read through it, record by record.
class TreeRecords {
 public:
  virtual ~TreeRecords() = default;
  virtual int64_t Count() const = 0;
  // Reads record n (0 <= n < Count()); read failures end the program as the file layer does.
  virtual void Read(int64_t n, TreeRecord& rec, DirectoryFacts& facts) = 0;
};

// The records of the open tree-map file (a seek and a read each).
class TreeMapRecords : public TreeRecords {
 public:
  explicit TreeMapRecords(TreeFacts& facts) : facts_(facts) {}
  int64_t Count() const override;
  void Read(int64_t n, TreeRecord& rec, DirectoryFacts& facts) override;

 private:
  TreeFacts& facts_;
};

}  // namespace spw
