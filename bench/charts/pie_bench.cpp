// Times one pie chart on a tree-map of 300,000 directories with its companion (as a build
// leaves them, so that every record's figures, path and name come from it): collecting the table (every
// directory, the first level, the root's branch), sorting it, choosing the slices, drawing
// the pie screen and presenting it once as block symbols and once as sixel.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/program_names.h"
#include "charts/chart_records.h"
#include "charts/chart_table.h"
#include "charts/pie_screen.h"
#include "charts/slices.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/console/terminal_answers.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/graphics/adapter.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/terminal_presenter.h"
#include "platform/graphics/terminal_replies.h"
#include "platform/system.h"
#include "tree/companion_writer.h"
#include "tree/open_tree.h"
#include "tree/tree_map_file.h"
#include "tree/tree_record.h"

namespace {

namespace fs = std::filesystem;
using Timer = std::chrono::steady_clock;

double Ms(Timer::time_point from) { return std::chrono::duration<double, std::milli>(Timer::now() - from).count(); }

struct Dir {
  std::string Path;  // "C:\\TOP1\\M2"
  int Depth;
  int64_t Own;
};

// 300 first-level directories of 999 subdirectories each (two levels), own sizes spread by a
// fixed rule, in tree order.
std::vector<Dir> MakeTree() {
  std::vector<Dir> dirs;
  dirs.push_back({"C:\\", 0, 5000});
  uint64_t seed = 12345;
  for (int a = 0; a < 300; ++a) {
    const std::string top = "C:\\TOP" + std::to_string(a);
    dirs.push_back({top, 1, 1000 * a});
    for (int b = 0; b < 333; ++b) {
      const std::string mid = top + "\\M" + std::to_string(b);
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      dirs.push_back({mid, 2, static_cast<int64_t>(seed >> 44)});
      for (int c = 0; c < 2; ++c) {
        dirs.push_back({mid + "\\L" + std::to_string(c), 3, static_cast<int64_t>((seed >> (20 + c)) & 0xFFFF)});
      }
    }
  }
  return dirs;
}

void WriteTree(const std::string& path, const std::vector<Dir>& dirs) {
  std::ofstream out(path, std::ios::binary);
  spw::TreeRecordBytes bytes;
  for (const Dir& d : dirs) {
    spw::TreeRecord rec;
    rec.Name = d.Depth == 0 ? "\\ (ROOT)" : spw::LastComponent(d.Path);
    rec.Path = d.Path;
    rec.OwnSize = d.Own;
    rec.CumSizeText = std::string(12, ' ');
    spw::EncodeTreeRecord(rec, bytes);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
}

// The companion a build writes beside the map: exact figures (branch totals summed up the
// tree), full host paths and names.
bool WriteCompanion(spw::System& sys, const std::vector<Dir>& dirs) {
  using namespace spw;
  std::vector<uint64_t> branch(dirs.size()), branchDirs(dirs.size(), 1);
  for (size_t i = 0; i < dirs.size(); ++i) branch[i] = static_cast<uint64_t>(dirs[i].Own);
  for (size_t i = dirs.size(); i-- > 0;) {
    // The branch of i: itself and the records after it that are deeper, up to the next one
    // no deeper.
    for (size_t j = i + 1; j < dirs.size() && dirs[j].Depth > dirs[i].Depth; ++j) {
      if (dirs[j].Depth == dirs[i].Depth + 1) {
        branch[i] += branch[j];
        branchDirs[i] += branchDirs[j];
      }
    }
  }
  CompanionWriter writer(sys);
  if (writer.Create("C:\\SPWK\\SPW32.TRL") != 0) return false;
  writer.Begin(static_cast<int64_t>(dirs.size()), SizeMeasure::Length);
  for (size_t i = 0; i < dirs.size(); ++i) {
    DirectoryEntryText e;
    const Dir& d = dirs[i];
    e.Figures.OwnSize = static_cast<uint64_t>(d.Own);
    e.Figures.BranchTotal = branch[i];
    e.Figures.BranchDirCount = branchDirs[i];
    e.Figures.Depth = static_cast<uint32_t>(d.Depth);
    e.Figures.Own = SizePair{static_cast<uint64_t>(d.Own), static_cast<uint64_t>(d.Own)};
    e.Figures.Branch = SizePair{branch[i], branch[i]};
    e.Name = d.Depth == 0 ? "\\ (ROOT)" : LastComponent(d.Path);
    for (size_t k = 3; k < d.Path.size(); ++k) e.HostPath += d.Path[k] == '\\' ? '/' : d.Path[k];
    CompanionEntry written;
    if (writer.Add(e, written) != 0) return false;
  }
  return writer.Finish("C:\\SPWK\\SPW32.TRE") == 0;
}

}  // namespace

int main() {
  using namespace spw;
  char tmpl[] = "/tmp/spw-pie-bench-XXXXXX";
  const std::string root = mkdtemp(tmpl);
  fs::create_directories(root + "/SPWK");
  const std::vector<Dir> dirs = MakeTree();
  WriteTree(root + "/SPWK/SPW32.TRE", dirs);

  MapEnvironment env;
  HeadlessBackend backend;
  Console con(backend);
  DriveSystem drives({DriveEntry{'C', root, 1'000'000'000'000ULL, 1'000'000ULL, ""}}, env, kDataFolder);
  FixedClock time(DosDateTime{2024, 3, 5, 10, 20, 30});
  HostLauncher exec;
  System sys{con, drives, time, env, exec};
  OpenTree tree(sys);
  TreeMapFile& file = tree.File;
  file.SetName("C:\\SPWK\\SPW32.TRE");
  if (!WriteCompanion(sys, dirs)) return 1;
  const auto opened = Timer::now();
  if (file.Open() != 0) return 1;
  tree.Facts.Attach();
  if (!tree.Facts.Exact()) {
    std::printf("the companion was not taken\n");
    return 1;
  }
  std::printf("tree-map of %lld directories with its companion (opened and checked in %.1f ms)\n",
              static_cast<long long>(file.RecordCount()), Ms(opened));
  for (ChartMode mode : {ChartMode::AllDirectories, ChartMode::FirstLevel, ChartMode::Branch}) {
    for (bool sixel : {false, true}) {
      HeadlessBackend terminal;
      if (sixel) terminal.AnswerQuery(kDeviceAttributesQuery, "\x1b[?62;4c");
      terminal.SetTerminalSize(160, 50, 1600, 1000);
      TerminalPresenter presenter(terminal, env);
      Graphics graphics(env, presenter);
      TreeMapChartRecords records(tree);
      const auto t0 = Timer::now();
      const ChartTable table = CollectChartData(records, mode, 0);
      const double collected = Ms(t0);
      const auto t1 = Timer::now();
      const std::vector<Slice> slices = SelectSlices(table, records);
      const double selected = Ms(t1);
      const auto t2 = Timer::now();
      if (graphics.OpenGraphics() < 0) return 1;
      DrawPieScreen(graphics, PieScreen{mode, "All Directories", slices, PieGeometryFor(kAdapterVga)});
      const double drawn = Ms(t2);
      const auto t3 = Timer::now();
      graphics.Present();
      const double shown = Ms(t3);
      std::printf("mode %d %-7s: collect+sort %6.1f ms  slices %5.1f ms  draw %5.1f ms  present %5.1f ms  total %6.1f ms\n",
                  static_cast<int>(mode), sixel ? "sixel" : "symbols", collected, selected, drawn, shown, Ms(t0));
    }
  }
  file.Close();
  fs::remove_all(root);
  return 0;
}
