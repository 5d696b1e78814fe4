#include "browser/open_step.h"

#include "browser/browser_state.h"
#include "browser/fatal_screen.h"
#include "browser/place_on_directory.h"
#include "browser/tree_row_text.h"
#include "browser/tree_screen.h"
#include "common/text_format.h"
#include "platform/console/console.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"

namespace spw {

namespace {

void ReadDiskFigures(BrowserState& s) {
  uint64_t size = 0, free = 0;
  s.Sys.Drives.DiskSize(s.TreeDrive, size);
  s.Sys.Drives.DiskFree(s.TreeDrive, free);
  s.Disk.Size = static_cast<int64_t>(size);
  s.Disk.Free = static_cast<int64_t>(free);
  s.Disk.Used = s.Disk.Size - s.Disk.Free;
}

std::string LastPathComponent(const std::string& path) {
  size_t at = path.rfind('\\');
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace

TitleScreenProgress TitleScreenFor(BrowserState& s, const BuildOptions& options) {
  return TitleScreenProgress(s.Sys.Con, s.Sys.Time, TitleColors{s.Colors.TitleFg, s.Colors.TitleBg},
                             RefreshFor(options.Method));
}

void DrawMapDateOf(BrowserState& s) {
  uint16_t date = 0, time = 0;
  GetFileTime(s.Sys.Drives, s.Tree.Name(), date, time);
  DrawMapDate(s.Sys.Con, s.Colors, date);
}

void OpenStep(BrowserState& s) {
  Console& con = s.Sys.Con;
  DriveSystem& drives = s.Sys.Drives;
  s.Requests = RequestFlags{};
  int buttons = 0;
  s.MouseEnabled = con.MouseReset(buttons) == 0;

  if (s.TreeDrive == 0) s.TreeDrive = drives.CurrentDrive();
  s.TreeDrive = static_cast<char>(UpperCase437(static_cast<uint8_t>(s.TreeDrive)));
  s.NotedDirectory = drives.CurrentDirectory(s.TreeDrive);
  s.HighlightedName = LastPathComponent(s.NotedDirectory);
  s.HighlightedPath = s.NotedDirectory;

  s.ChartWorkArea.assign(kChartWorkAreaBytes, 0);
  ReadDiskFigures(s);
  ResetView(s.View);
  s.ExitDirectory.clear();
  s.SearchText.clear();
  con.HideCursor();

  s.Colors = ColorSchemeFor(ChooseSchemeNumber(s.FirstParameter ? &*s.FirstParameter : nullptr,
                                               s.Sys.Env.EnvValue("SPWK")));
  s.ReportTotals = ReportTotalsText(s.Disk.Size, s.Disk.Used, s.Disk.Free);
  DrawTreeScreenFrame(con, s.Colors, s.TreeDrive, TotalsText(s.Disk.Size, s.Disk.Used, s.Disk.Free));
  const FatalContext fatal = FatalContextFor(s);
  s.Tree.SetFatal(fatal);
  const BuildOptions options;
  TitleScreenProgress screen = TitleScreenFor(s, options);
  OpenTreeMap(s.Sys, s.TreeDrive, s.Tree, fatal, options, screen);
  s.View.VisibleRows = VisibleRowsFor(s.Records.Count());
  DrawMapDateOf(s);
  DrawScrollBar(con, s.View, s.Records.Count());
  DrawShadow(con);
  ClearListArea(con, s.Colors);
  DrawStatusLine(con, s.Colors, s.SearchText);
  PlaceOnDirectory(s.Records, s.NotedDirectory, s.View);
  con.ShowPointer();
}

}  // namespace spw
