// Times the month graphs' two passes over a snapshot of 1,000,000 records: the statistics
// pass (counts and sizes by month), alone and with its progress screen presented as block
// symbols, and one month's listing into the query file. With a folder as argument, the
// snapshot a tracker run left in its SPWK folder is read instead (with its companion file).
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/program_names.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/terminal_presenter.h"
#include "tracker/engine/month_listing.h"
#include "tracker/engine/month_statistics.h"
#include "tracker/engine/snapshot_record.h"
#include "tracker/graphs/standby_screen.h"

namespace {

namespace fs = std::filesystem;
using Timer = std::chrono::steady_clock;

constexpr int kRecords = 1000000;

double Ms(Timer::time_point from) { return std::chrono::duration<double, std::milli>(Timer::now() - from).count(); }

uint16_t PackedDate(int year, int month, int day) { return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day); }

// 1,000 directories of 1,000 files each, dated over the last 20 years by a fixed rule.
void WriteSnapshot(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  spw::SnapshotRecord r;
  uint64_t seed = 12345;
  for (int i = 0; i < kRecords; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const int back = static_cast<int>((seed >> 33) % 240);
    const int serial = 2026 * 12 + 2 - back;
    char dirName[32], fileName[16];
    std::snprintf(dirName, sizeof dirName, "C:\\DIR%d\\", i / 1000);
    std::snprintf(fileName, sizeof fileName, "F%d.DAT", i % 1000);
    spw::MakeFileRecord(spw::DirectoryField(dirName), fileName, (seed >> 40) & 0xFFFFF,
                        PackedDate(serial / 12, serial % 12 + 1, 15), 0x6000, r);
    out.write(reinterpret_cast<const char*>(r.Bytes), spw::kRecordBytes);
  }
}

class Quiet : public spw::MonthStatisticsProgress {
 public:
  void Reached(int64_t, int64_t) override { ++Calls; }
  void ColumnError(const char*, int) override {}
  int64_t Calls = 0;
};

class Count : public spw::ListingLines {
 public:
  void Listed(std::string_view) override { ++Lines; }
  int64_t Lines = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace spw;
  char tmpl[] = "/tmp/spw-month-bench-XXXXXX";
  const bool given = argc > 1;
  const std::string root = given ? argv[1] : mkdtemp(tmpl);
  if (!given) {
    fs::create_directories(root + "/SPWK");
    WriteSnapshot(root + "/SPWK/SPWX.DAT");
  }
  const int64_t records = static_cast<int64_t>(fs::file_size(root + "/SPWK/SPWX.DAT") / kRecordBytes);
  MapEnvironment env;
  DriveSystem drives({DriveEntry{'C', root, 1'000'000'000'000ULL, 1'000'000ULL, ""}}, env, kDataFolder);
  FixedClock time(DosDateTime{2026, 3, 4, 10, 20, 30});
  const MonthYear now{3, 2026};

  Quiet progress;
  auto t0 = Timer::now();
  const MonthStatistics s = ReadMonthStatistics(drives, time, "C:\\SPWK\\SPWX.DAT", now, progress);
  std::printf("statistics pass over %lld records: %7.1f ms (current month %lld files)\n", static_cast<long long>(records), Ms(t0),
              static_cast<long long>(s.MonthCounts[1]));
  {
    HeadlessBackend terminal;
    terminal.SetTerminalSize(160, 50, 1600, 1000);
    Console con(terminal);
    TerminalPresenter presenter(terminal, env);
    Graphics graphics(env, presenter);
    if (graphics.OpenGraphics() < 0) return 1;
    StandbyScreen standby(con.Screen(), graphics);
    t0 = Timer::now();
    standby.Draw();
    ReadMonthStatistics(drives, time, "C:\\SPWK\\SPWX.DAT", now, standby);
    std::printf("the same with its progress screen: %7.1f ms\n", Ms(t0));
  }
  Count lines;
  t0 = Timer::now();
  WriteMonthListing(drives, time, "C:\\SPWK\\SPWX.DAT", "C:\\SPWK\\SPWX.QRY", now, now, lines);
  std::printf("month listing over %lld records:   %7.1f ms (%lld files listed)\n", static_cast<long long>(records), Ms(t0),
              static_cast<long long>(lines.Lines));
  if (given)
    fs::remove(root + "/SPWK/SPWX.QRY");
  else
    fs::remove_all(root);
  return 0;
}
