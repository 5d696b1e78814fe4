#include "platform/tv/history_store.h"

#include <algorithm>

namespace spw::tv {

void HistoryStore::Add(int id, const std::string& text) {
  if (text.empty()) return;
  std::vector<std::string>& list = lists_[id];
  list.erase(std::remove(list.begin(), list.end(), text), list.end());
  list.push_back(text);
  if (list.size() > kMaxEntries) list.erase(list.begin());
}

const std::vector<std::string>& HistoryStore::Entries(int id) const {
  static const std::vector<std::string> kNone;
  auto it = lists_.find(id);
  return it == lists_.end() ? kNone : it->second;
}

}  // namespace spw::tv
