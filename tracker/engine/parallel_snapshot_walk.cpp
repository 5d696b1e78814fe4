#include "tracker/engine/parallel_snapshot_walk.h"

#include "common/task_pool.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"
#include "tracker/engine/own_files.h"

namespace spw {

namespace {

struct DirTask {
  std::string Dos;   // "C:\A\"
  std::string Host;  // the host directory
  std::string Rel;   // relative to the drive root ("" for the root)
  DirKind Kind = DirKind::Subdirectory;
};

std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

void ParallelWalk::Walk(const std::string& dosRoot, const std::string& hostRoot, DirectoryVisitor& visitor) const {
  std::vector<std::vector<DirEntry>> lists(static_cast<size_t>(Threads));
  const std::string_view data = WithoutTrailingSlashes(DataHost);
  const auto read = [&](DirTask& task, std::vector<DirTask>& more, int worker) {
    std::vector<DirEntry>& list = lists[static_cast<size_t>(worker)];
    if (ReadDirectory(Drives, task.Host, task.Kind, "*.*", kAttrEveryEntry, list) != 0) return;
    if (!data.empty() && WithoutTrailingSlashes(task.Host) == data) LeaveOutOwnFiles(list);
    visitor.Directory(task.Dos, task.Rel, list, worker);
    for (const DirEntry& e : list) {
      if (!IsDirectoryAttr(e.Attr) || IsDotName(e.Name)) continue;
      const std::string hostName = e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName;
      more.push_back(DirTask{task.Dos + e.Name + "\\", JoinHostPath(task.Host, hostName),
                             task.Rel.empty() ? hostName : task.Rel + "/" + hostName, DirKind::Subdirectory});
    }
  };
  TaskPool<DirTask>::Run(Threads, DirTask{dosRoot, hostRoot, std::string(), DirKind::DriveRoot}, read, TickEvery, Tick);
}

}  // namespace spw
