#include "tree/previous_map.h"

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/system.h"
#include "tree/tree_builder.h"
#include "tree/tree_facts.h"
#include "tree/tree_map_file.h"

namespace spw {

void PreviousMap::Clear() {
  dirs_.clear();
  byHost_.clear();
  byDos_.clear();
  loaded_ = false;
  dosDate_ = 0;
}

bool PreviousMap::Load(System& sys, const std::string& treeMapName) {
  Clear();
  const std::string name = PreviousMapName(treeMapName);
  if (!FileExists(sys.Drives, name)) return false;
  TreeMapFile map(sys);
  map.SetName(name);
  if (map.Open() != kDosOk || map.RecordCount() <= 0) return false;
  TreeFacts facts(sys, map);
  facts.Attach();
  TreeRecord rec;
  DirectoryFacts dir;
  const int64_t count = facts.Count();
  dirs_.reserve(static_cast<size_t>(count));
  (facts.Exact() ? byHost_ : byDos_).reserve(static_cast<size_t>(count));
  for (int64_t n = 0; n < count; ++n) {
    facts.Read(n, rec, dir);
    if (dir.Exact) byHost_.emplace(std::move(dir.HostPath), n);
    else byDos_.emplace(dir.DosPath, n);
    dirs_.push_back(PreviousFigures{dir.OwnSize, dir.BranchTotal, dir.FileCount, std::move(dir.DosPath)});
  }
  facts.Detach();
  map.Close();
  uint16_t time = 0;
  if (GetFileTime(sys.Drives, name, dosDate_, time) != kDosOk) dosDate_ = 0;
  loaded_ = true;
  return true;
}

int64_t PreviousMap::IndexOf(const DirectoryFacts& current) const {
  // A current map without its companion is matched by DOS paths: the index of them is
  // made the first time one is asked for.
  if (!current.Exact && byDos_.empty() && !dirs_.empty()) {
    byDos_.reserve(dirs_.size());
    for (size_t n = 0; n < dirs_.size(); ++n) byDos_.emplace(dirs_[n].DosPath, static_cast<int64_t>(n));
  }
  const bool byHost = current.Exact && !byHost_.empty();
  const auto& index = byHost ? byHost_ : byDos_;
  const auto it = index.find(byHost ? current.HostPath : current.DosPath);
  return it == index.end() ? -1 : it->second;
}

const PreviousFigures* PreviousMap::Find(const DirectoryFacts& current) const {
  const int64_t n = IndexOf(current);
  return n < 0 ? nullptr : &dirs_[static_cast<size_t>(n)];
}

}  // namespace spw
