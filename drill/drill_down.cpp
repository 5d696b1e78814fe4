#include "drill/drill_down.h"

#include "browser/browser_state.h"
#include "common/screen_services.h"
#include "drill/drill_session.h"
#include "drill/extension_window.h"
#include "drill/standby_notice.h"
#include "drill/walk_directory.h"
#include "platform/console/console.h"

namespace spw {

namespace {

constexpr int kBlankLeft = 15, kBlankTop = 22, kBlankRight = 70, kBlankBottom = 24;
constexpr int kBlack = 0, kBlue = 1;

void BlankCommandArea(Console& con) {
  con.SetWindow(kBlankLeft, kBlankTop, kBlankRight, kBlankBottom);
  con.SetBackground(kBlack);
  con.ClearWindow();
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  con.SetBackground(kBlue);
}

}  // namespace

void RunDrillDown(DrillSession& s) {
  Console& con = s.Sys.Con;
  con.HidePointer();
  SaveScreen(con, s.TreeScreen);
  StandbyNotice(con);
  BlankCommandArea(con);
  s.Deleted = false;
  s.Run = false;
  s.Extensions.Clear();
  const int code = DrillEntries(s, [&](const DirEntry& e) {
    if (CountsInDrill(e)) s.Extensions.Add(e.Name, e.Size);
  });
  if (code != 0) DosErrorText(con, code);
  SortExtensionsOf(s, ExtensionSortKey::Extension);
  s.ExtensionLines = ExtensionLines(s.Extensions);
  if (s.Extensions.Count() > 0) RunExtensionWindow(s);
  else RestoreScreen(con, s.TreeScreen);
  con.ShowPointer();
}

bool DrillDown(BrowserState& state, const std::string& directory, const DrillColors& colors, std::string& program) {
  DrillSession s(state.Sys, state.Services, state.Keys);
  s.Colors = colors;
  if (DrilledDirectoryOf(state, directory, s.Dir) != 0) s.Dir.Host.clear();
  RunDrillDown(s);
  if (s.Run) program = s.Program;
  return s.Run;
}

}  // namespace spw
