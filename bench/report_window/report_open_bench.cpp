// Opens a report file the way a report window does and reports the time and memory taken:
//   report_open_bench FILE
// prints the bytes and lines held, the load time, a pass over every line (what scrolling
// from top to bottom draws, 80 columns a line), and the peak resident memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/environment.h"
#include "tracker/shell/report_lines.h"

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
  const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  HostEnvironment env;
  DriveTable table = HostDriveTable("C=" + dir);
  if (!table.Error.empty()) {
    std::fprintf(stderr, "%s\n", table.Error.c_str());
    return 2;
  }
  DriveSystem drives(std::move(table.Drives), env);
  HostClock clock;
  const long before = PeakResidentKib();
  const auto start = std::chrono::steady_clock::now();
  ReportLines lines;
  const int rc = lines.Load(drives, clock, "C:\\" + DosNameFromHost(path.substr(slash + 1)));
  const double loadSeconds = SecondsSince(start);
  if (rc != 0) {
    std::fprintf(stderr, "cannot open %s: error %d\n", path.c_str(), rc);
    return 1;
  }
  const auto scrollStart = std::chrono::steady_clock::now();
  size_t shown = 0;
  for (size_t i = 0; i < lines.Count(); ++i) shown += lines.Line(i).substr(0, 80).size();
  const double scrollSeconds = SecondsSince(scrollStart);
  const long peak = PeakResidentKib();
  std::printf("bytes %llu lines %zu longest %zu\n", static_cast<unsigned long long>(lines.Bytes()), lines.Count(),
              lines.LongestLength());
  std::printf("load %.3f s, every line once %.3f s (%zu cells)\n", loadSeconds, scrollSeconds, shown);
  std::printf("peak resident %ld KiB (before loading %ld KiB), %.2f x the file\n", peak, before,
              static_cast<double>(peak - before) * 1024.0 / static_cast<double>(lines.Bytes()));
  return 0;
}
