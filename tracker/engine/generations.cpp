#include "tracker/engine/generations.h"

#include <vector>

#include "platform/dos/clock.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/record_stream.h"
#include "tracker/engine/report_text.h"

namespace spw {

namespace {

constexpr const char* kSpaceInUseLabel = "New  Space in Use";
constexpr const char* kChangeReportExtensions[] = {"ADD", "CHG", "DEL"};

// A current set with change reports but no summary is what a run leaves when it stops
// during its compare (the summary is written last, after the three reports). Its reports
// are deleted; true when there were any.
bool DropIncompleteCurrentSet(const DriveSystem& drives, char drive) {
  if (FileExists(drives, DataFilePath(drive, ReportSetFile(0, "SUM")))) return false;
  bool dropped = false;
  for (const char* ext : kChangeReportExtensions) {
    const std::string path = DataFilePath(drive, ReportSetFile(0, ext));
    if (!FileExists(drives, path)) continue;
    CheckIo(DeleteFile(drives, path));
    dropped = true;
  }
  return dropped;
}

}  // namespace

std::string ReportSetFile(int generation, const std::string& extension) {
  return "SPWX" + (generation > 0 ? std::to_string(generation) : std::string()) + "." + extension;
}

PreviousValues RotateGenerations(const DriveSystem& drives, const Clock& clock, char drive) {
  // The interrupted run had already moved the sets back: they stay where they are, and
  // this run goes on as on a drive without a current set.
  if (DropIncompleteCurrentSet(drives, drive)) return PreviousValues{};
  // The outgoing set is read before anything moves: a current ADD file without its SUM
  // file ends the program with every generation still in its place.
  PreviousValues prev;
  const std::string add = DataFilePath(drive, ReportSetFile(0, "ADD"));
  if (FileExists(drives, add)) {
    uint16_t date = 0, time = 0;
    CheckIo(GetFileTime(drives, add, date, time));
    const DosDateTime t = UnpackDosDateTime(date, time);
    prev.PreviousDate = FormatDate(t.Month, t.Day, t.Year);
    prev.PreviousTime = FormatTime(t.Hour, t.Minute);
    std::vector<std::string> lines;
    CheckIo(ReadTextLines(drives, clock, DataFilePath(drive, ReportSetFile(0, "SUM")), lines));
    for (const std::string& line : lines) {
      if (line.find(kSpaceInUseLabel) != std::string::npos) prev.PreviousSpaceText = SummaryValueText(line);
    }
  }
  for (int n = kGenerations; n >= 2; --n) {
    for (const char* ext : kReportExtensions) {
      const std::string older = DataFilePath(drive, ReportSetFile(n, ext));
      if (FileExists(drives, older)) DeleteFile(drives, older);
      RenameFile(drives, DataFilePath(drive, ReportSetFile(n - 1, ext)), older);
    }
  }
  for (const char* ext : kReportExtensions) {
    RenameFile(drives, DataFilePath(drive, ReportSetFile(0, ext)), DataFilePath(drive, ReportSetFile(1, ext)));
  }
  return prev;
}

}  // namespace spw
