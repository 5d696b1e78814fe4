#include "tracker/shell/report_sets.h"

#include <cstdint>

#include "platform/dos/clock.h"
#include "platform/dos/dos_file.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/generations.h"
#include "tracker/engine/report_text.h"

namespace spw {

namespace {

constexpr const char* kCurrentLabel = "Current        ";
constexpr const char* kGenerationLabel = "Generation ";
constexpr const char* kAddExtension = "ADD";

std::string EntryLabel(int generation) {
  if (generation == 0) return kCurrentLabel;
  return kGenerationLabel + TwoDigits(static_cast<unsigned>(generation));
}

}  // namespace

std::string DataDirectoryFile(const std::string& name) { return std::string(kDataDirectoryName) + "\\" + name; }

bool StatisticsExist(const DriveSystem& drives) {
  return FileExists(drives, DataDirectoryFile(ReportSetFile(0, kAddExtension)));
}

std::vector<ReportSetEntry> ReportSetEntries(const DriveSystem& drives) {
  std::vector<ReportSetEntry> entries;
  for (int generation = 0; generation <= kGenerations; ++generation) {
    const std::string add = DataDirectoryFile(ReportSetFile(generation, kAddExtension));
    uint16_t date = 0, time = 0;
    if (!FileExists(drives, add) || GetFileTime(drives, add, date, time) != 0) continue;
    const DosDateTime t = UnpackDosDateTime(date, time);
    std::string text = EntryLabel(generation);
    if (generation != 0) text += " ";
    text += FormatDate(t.Month, t.Day, t.Year) + " " + FormatTime(t.Hour, t.Minute);
    entries.push_back({generation, text});
  }
  return entries;
}

std::array<std::string, 4> ReportSetPaths(int setNumber) {
  const int generation = setNumber > 1 ? setNumber - 1 : 0;
  return {DataDirectoryFile(ReportSetFile(generation, "SUM")), DataDirectoryFile(ReportSetFile(generation, "ADD")),
          DataDirectoryFile(ReportSetFile(generation, "CHG")), DataDirectoryFile(ReportSetFile(generation, "DEL"))};
}

std::string DirectorySummaryPath(int setNumber) {
  return DataDirectoryFile(ReportSetFile(setNumber > 1 ? setNumber - 1 : 0, "DIR"));
}

}  // namespace spw
