// Times the growth view and the top growers on a pair of tree-maps of 300,000 directories (the previous map and
// a current one in which every tenth directory changed, some are new and some gone): reading
// the previous map and its companion into the match index, the pass over the current map
// that the totals line and the directories new and removed come from, and the rows of one
// screen. The maps are written as builds write them, from a made-up tree (no walk).
//   growth_bench [DIRECTORIES] [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/program_names.h"
#include "browser/growth_view.h"
#include "browser/top_growers.h"
#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/dos/private_folder.h"
#include "platform/system.h"
#include "tree/previous_map.h"
#include "tree/tree_builder.h"
#include "tree/tree_facts.h"
#include "tree/tree_map_file.h"
#include "tree/tree_records.h"
#include "tree/tree_row_text.h"

namespace {

using namespace spw;

// A tree of `count` directories, 30 to a folder, each with a few files; `round` 1 changes
// every tenth directory's size and renames one in a hundred (a directory gone and a new one,
// with everything below them).
DirNode MadeTree(int64_t count, int round) {
  DirNode root;
  std::vector<DirNode*> open{&root};
  int64_t made = 1;
  size_t parent = 0;
  while (made < count) {
    DirNode* at = open[parent++];
    for (int k = 0; k < 30 && made < count; ++k, ++made) {
      DirNode child;
      child.Name = "D" + std::to_string(made) + (round == 1 && made % 100 == 13 ? "N" : "");
      child.Own = SizePair{static_cast<uint64_t>(4096 * (made % 50)), static_cast<uint64_t>(1000 * (made % 50))};
      if (round == 1 && made % 10 == 0) child.Own.Length += 12345;
      child.FileCount = static_cast<uint64_t>(made % 7);
      at->Children.push_back(std::move(child));
    }
    for (DirNode& c : at->Children) open.push_back(&c);
  }
  return root;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t count = argc > 1 ? std::atoll(argv[1]) : 300000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  PrivateFolder folder;
  std::string reason;
  if (!folder.Make("spwk-growth-bench-", reason)) {
    std::fprintf(stderr, "growth_bench: %s\n", reason.c_str());
    return 1;
  }
  HostEnvironment env;
  HostClock clock;
  HostLauncher exec;
  DriveEntry entry;
  entry.Root = folder.Path();
  entry.Data = folder.Path();
  DriveSystem drives({entry}, env, kDataFolder);
  NullBackend quiet;
  Console con(quiet);
  System sys{con, drives, clock, env, exec};
  const std::string name = "C:\\SPWK\\SPW32.TRE";
  for (int round = 0; round < 2; ++round) {
    TreeMapFile map(sys);
    map.SetName(name);
    WriteTreeMapOf(sys, map, MadeTree(count, round), SizeMeasure::Length);
    map.Close();
    if (round == 0) {
      (void)KeepUnderSecondName(drives, name, PreviousMapName(name));
      (void)KeepUnderSecondName(drives, CompanionName(name), CompanionName(PreviousMapName(name)));
    }
  }
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    TreeMapFile map(sys);
    map.SetName(name);
    if (map.Open() != 0) return 1;
    TreeFacts facts(sys, map);
    facts.Attach();
    TreeMapRecords records(facts);
    PreviousMap previous;
    if (!previous.Load(sys, name)) return 1;
    const double loaded = Seconds(start);
    const GrowthTotals totals = CountGrowth(records, previous);
    const double counted = Seconds(start);
    TreeRecord rec;
    DirectoryFacts dir;
    size_t shown = 0;
    for (int64_t n = 0; n < 17; ++n) {
      records.Read(n, rec, dir);
      shown += GrowthRowText(rec, dir, previous.Find(dir), 1, 74).size();
    }
    const double viewed = Seconds(start);
    const auto listed = std::chrono::steady_clock::now();
    const size_t growers = TopGrowers(records, previous).size();
    std::printf("growth view %.3f s (previous map read %.3f s, pass %.3f s), top growers %.3f s more (%zu lines); "
                "%lld dirs, %lld new, %lld removed, change %lld bytes%s\n",
                viewed, loaded, counted - loaded, Seconds(listed), growers, static_cast<long long>(records.Count()),
                static_cast<long long>(totals.New), static_cast<long long>(totals.Removed),
                static_cast<long long>(totals.Bytes), shown > 0 ? "" : " (no rows)");
  }
  return 0;
}
