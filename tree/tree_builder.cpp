#include "tree/tree_builder.h"

#include "common/system.h"
#include "platform/dos/directory_lock.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/runtime_error.h"
#include "tree/build_steps.h"
#include "tree/dir_summary.h"

namespace spw {
namespace {

constexpr uint64_t kLeastFreeBytes = 100'000;
constexpr int kNoFreeSpaceCode = 150;

[[noreturn]] void CreateFailed(const FatalContext& fatal, int code) {
  FatalExit(fatal, {FatalCause::CreateFailed,
                    {"", "", "Fatal error trying to create TREE MAP FILE. Error code " + std::to_string(code), "",
                     "You may be running on a disk that has no free space available.",
                     "If so, free up some space and try again.", "",
                     "If you are running on a network drive, you may not have",
                     "rights to the Root Directory. Create a SPWK directory \"MD SPWK\"", "and try again.", ""}});
}

// Creates the file, replacing any old one; too little free space counts as failure 150
// (the empty file then stays behind, and the next start deletes and rebuilds it).
void CreateTreeMap(System& sys, TreeMapFile& tree, const FatalContext& fatal) {
  int code = tree.Create();
  if (code == kDosOk) {
    uint64_t free = 0;
    if (sys.Drives.DiskFree(tree.Drive(), free) != kDosOk || free < kLeastFreeBytes) code = kNoFreeSpaceCode;
  }
  if (code == kDosOk) return;
  tree.Close();
  CreateFailed(fatal, code);
}

// The folder that holds the tree-map ("C:\SPWK", or "C:\" for the root's map) is held for
// the build, so that two builds never write one map at once; one held by another build or
// run for longer than the build's patience ends the program with the fatal message and exit code
// 75. A folder that cannot be locked at all is built in without the lock.
void HoldTreeMapFolder(System& sys, const TreeMapFile& tree, const FatalContext& fatal,
                       std::chrono::milliseconds patience, DirectoryLock& lock) {
  const std::string& name = tree.Name();
  const size_t cut = name.rfind('\\');
  if (cut == std::string::npos) return;
  const std::string folder = name.substr(0, cut == 2 ? cut + 1 : cut);
  if (lock.Take(sys.Drives, folder, patience) != LockResult::Busy) return;
  FatalExit(fatal, {FatalCause::FolderBusy, {"Another run holds the data directory " + folder + ".",
                                             "Try again when it has ended."}},
            kLockBusyExitCode);
}

std::string RootHostOf(System& sys, char drive) {
  std::string host;
  if (int err = sys.Drives.ResolvePath(std::string(1, drive) + ":\\", host)) RuntimeErrorExit(err);
  return host;
}

// The tree-map file's identity in its own directory, so the walk can leave its size out.
TreeFileId IdentifyTreeFile(System& sys, TreeMapFile& tree) {
  TreeFileId id;
  const std::string& host = tree.HostPath();
  const size_t cut = host.rfind('/');
  if (cut == std::string::npos) return id;
  const std::string dir = cut == 0 ? "/" : host.substr(0, cut);
  id.HostName = host.substr(cut + 1);
  std::vector<DirEntry> entries;
  ReadScanEntries(sys.Drives, dir, true, entries);  // as a root: no "." and "..", no link test
  for (const DirEntry& e : entries)
    if (e.HostName == id.HostName) id.Inode = e.Inode;
  return id;
}

}  // namespace

TreeRecord RootRecord(char drive, uint64_t ownSize) {
  TreeRecord rec;
  rec.Name = "\\ (ROOT)";
  rec.AttrChar = " ";
  rec.Path = std::string(1, drive) + ":\\";
  rec.OwnSize = static_cast<int64_t>(ownSize);
  return rec;
}

bool IsDataDirectory(const std::string& path, char drive, bool holdsTreeFile) {
  return holdsTreeFile && SameDosName(path, std::string(1, drive) + ":\\" + kDataDirName);
}

void ReopenTreeMap(BuildContext& ctx) {
  if (int err = ctx.Tree.Open()) RuntimeErrorExit(err);
}

void BuildTreeMap(System& sys, TreeMapFile& tree, const FatalContext& fatal, const BuildOptions& options,
                  BuildProgress& progress) {
  DirectoryLock lock;
  HoldTreeMapFolder(sys, tree, fatal, options.LockPatience, lock);
  progress.Started();
  CreateTreeMap(sys, tree, fatal);
  BuildContext ctx{sys, tree, options, progress, RootHostOf(sys, tree.Drive()), IdentifyTreeFile(sys, tree)};
  if (options.Method == BuildMethod::Reference) ReferenceBuild(ctx);
  else FastBuild(ctx);
  ReopenTreeMap(ctx);
  tree.RefreshCount();
  tree.Seek(0);
  progress.Finished();
}

}  // namespace spw
