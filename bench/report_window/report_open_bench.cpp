// Opens a report file in a report window of the tracker on a headless console and reports
// the time and memory taken:
//   report_open_bench FILE
// prints the bytes and lines held, the time to open the window (file read, lines indexed,
// window made and the screen painted), the time per page of paging down through the whole
// report (each page painted), and the peak resident memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "apps/program_names.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/dos/available_memory.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/printer/memory_printer.h"
#include "platform/system.h"
#include "platform/tv/desktop.h"
#include "tracker/shell/report_window.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/tracker_graphs.h"
#include "tracker/shell/tracker_services.h"
#include "tracker/ui/random_source.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace spw;
  if (argc != 2) {
    std::fprintf(stderr, "usage: report_open_bench FILE\n");
    return 2;
  }
  const std::string path = argv[1];
  const size_t slash = path.rfind('/');
  HostEnvironment env;
  DriveTable table = HostDriveTable("C=" + (slash == 0 ? std::string("/") : path.substr(0, slash)));
  if (!table.Error.empty()) {
    std::fprintf(stderr, "%s\n", table.Error.c_str());
    return 2;
  }
  DriveSystem drives(std::move(table.Drives), env, kDataFolder);
  FixedClock clock(DosDateTime{2026, 3, 4, 10, 20, 0});
  HostLauncher exec;
  HeadlessBackend backend;
  Console con(backend);
  System sys{con, drives, clock, env, exec};
  MemoryPrinter lpt1;
  FixedMemoryGauge memory(0);
  SeededRandom random(1);
  NoGraphs graphs;
  TrackerServices services{sys, lpt1, memory, random, graphs, ServiceColors{}};
  TrackerApp app(services);

  const long before = PeakResidentKib();
  const auto start = std::chrono::steady_clock::now();
  if (!app.OpenReportWindow("C:\\" + DosNameFromHost(path.substr(slash + 1)))) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  app.Paint();
  const double openSeconds = SecondsSince(start);

  auto& window = dynamic_cast<ReportWindow&>(*app.Desk().Children().front());
  ReportViewer& viewer = window.Viewer();
  const int page = viewer.Size().Y;
  const auto scrollStart = std::chrono::steady_clock::now();
  int pages = 0;
  for (int top = 0; top < viewer.Limit.Y; top += page, ++pages) {
    viewer.ScrollTo(0, top);
    app.Paint();
  }
  const double scrollSeconds = SecondsSince(scrollStart);
  const long peak = PeakResidentKib();
  const ReportLines& lines = viewer.Lines();
  std::printf("bytes %llu lines %zu longest %zu\n", static_cast<unsigned long long>(lines.Bytes()), lines.Count(),
              lines.LongestLength());
  std::printf("window open and painted %.3f s; %d pages painted in %.3f s (%.1f us a page)\n", openSeconds, pages,
              scrollSeconds, pages ? scrollSeconds * 1e6 / pages : 0.0);
  std::printf("peak resident %ld KiB (before opening %ld KiB): %.2f x the file\n", peak, before,
              static_cast<double>(peak - before) * 1024.0 / static_cast<double>(lines.Bytes()));
  return 0;
}
