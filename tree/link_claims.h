#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace spw {

// The files with more than one hard link that a build has met, each counted once: by the
// first directory in record order (pre-order, siblings in name order) that holds one of its
// names, so the choice is the same however many threads walked. A walk stays on one file
// system, so the inode number alone names a file.
class LinkClaims {
 public:
  // True when this name counts: the file was not met before. record is the directory's
  // record number.
  bool Claim(uint64_t inode, int64_t record) { return owner_.try_emplace(inode, record).second; }
  // For counting a directory again after the build: true once per file the record claimed.
  bool Recount(uint64_t inode, int64_t record, std::unordered_set<uint64_t>& seen) const {
    const auto it = owner_.find(inode);
    return (it == owner_.end() || it->second == record) && seen.insert(inode).second;
  }

 private:
  std::unordered_map<uint64_t, int64_t> owner_;
};

}  // namespace spw
