// treefacts: prints what the readers see of a drive's tree-map, one line per record:
// record number, E (exact, from the companion file) or R (the record's own fields), whether
// Space could change to the directory (ok / fail), own size, branch total, file count,
// directories in the branch and the host path relative to the root, tab-separated.
//   SPW_DRIVES=... treefacts [D:]
#include <cstdio>
#include <string>

#include "apps/program_names.h"
#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/host_system.h"
#include "platform/system.h"
#include "tree/tree_facts.h"
#include "tree/tree_map_file.h"

int main(int argc, char** argv) {
  using namespace spw;
  HostServices host(kDataFolder);
  if (!host.DriveError().empty()) {
    std::fprintf(stderr, "treefacts: %s\n", host.DriveError().c_str());
    return 2;
  }
  const char drive = argc > 1 ? argv[1][0] : host.Drives().CurrentDrive();
  NullBackend quiet;
  Console con(quiet);
  System sys = host.With(con);
  TreeMapFile tree(sys);
  tree.SetName(DataDirTreeMapName(drive));
  if (tree.Open() != 0) {
    tree.SetName(RootTreeMapName(drive));
    if (tree.Open() != 0) {
      std::fprintf(stderr, "treefacts: no tree-map on %c:\n", drive);
      return 1;
    }
  }
  TreeFacts facts(sys, tree);
  facts.Attach();
  TreeRecord rec;
  DirectoryFacts f;
  for (int64_t n = 0; n < facts.Count(); ++n) {
    facts.Read(n, rec, f);
    const bool changed = f.Exact ? host.Drives().ChangeHostDirectory(drive, f.HostPath) == 0
                                 : host.Drives().ChangeDirectory(f.DosPath) == 0;
    std::printf("%lld\t%c\t%s\t%lld\t%lld\t%lld\t%lld\t%s\n", static_cast<long long>(n), f.Exact ? 'E' : 'R',
                changed ? "ok" : "fail", static_cast<long long>(f.OwnSize), static_cast<long long>(f.BranchTotal),
                static_cast<long long>(f.FileCount), static_cast<long long>(f.BranchDirCount), f.HostPath.c_str());
  }
  return 0;
}
