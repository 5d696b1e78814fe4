#pragma once
#include <map>
#include <string>
#include <vector>

namespace spw::tv {

// The history lists of the input lines, by number, kept for the run: the newest entry
// last, no duplicates, no empty entries, at most kMaxEntries per list.
class HistoryStore {
 public:
  static constexpr size_t kMaxEntries = 20;
  void Add(int id, const std::string& text);
  const std::vector<std::string>& Entries(int id) const;

 private:
  std::map<int, std::vector<std::string>> lists_;
};

}  // namespace spw::tv
