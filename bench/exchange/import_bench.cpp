// Times "spwk --import" up to the tree screen: reading and checking an export, and writing
// the tree-map and companion of it into the import's private folder (the screen itself
// is the tree screen's, timed with the builds). Prints the seconds of each run.
//   import_bench EXPORT [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/program_names.h"
#include "exchange/imported_map.h"
#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"
#include "tree/size_measure.h"

int main(int argc, char** argv) {
  using namespace spw;
  if (argc < 2) {
    std::fprintf(stderr, "usage: import_bench EXPORT [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  HostEnvironment env;
  HostClock clock;
  HostLauncher exec;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    ImportedDrive imported;
    std::string error;
    if (!OpenImport(argv[1], imported, error)) {
      std::fprintf(stderr, "import_bench: %s\n", error.c_str());
      return 1;
    }
    const auto read = std::chrono::steady_clock::now();
    DriveEntry folder = ImportDriveEntry(imported, SizeMeasure::Usage);
    folder.Size.reset();
    folder.Free.reset();
    DriveSystem drives({folder}, env, kDataFolder);
    NullBackend quiet;
    Console con(quiet);
    System sys{con, drives, clock, env, exec};
    WriteImportedMap(sys, imported, SizeMeasure::Usage);
    const auto done = std::chrono::steady_clock::now();
    std::printf("import %.3f s (read %.3f s, map %.3f s), %zu folders\n",
                std::chrono::duration<double>(done - start).count(), std::chrono::duration<double>(read - start).count(),
                std::chrono::duration<double>(done - read).count(), imported.Tree.Dirs.size());
  }
  return 0;
}
