#include "browser/spwk_program.h"

#include "browser/browser_state.h"
#include "browser/later_features.h"
#include "browser/open_step.h"
#include "browser/restore_and_release.h"
#include "browser/select_drive.h"
#include "browser/tree_action.h"
#include "browser/tree_screen.h"
#include "common/screen_services.h"
#include "common/text_format.h"
#include "platform/console/console.h"
#include "platform/dos/drive_system.h"
#include "textui/input_box.h"
#include "textui/mouse_input.h"

namespace spw {

namespace {

constexpr const char* kPrintParameter = "PRINT";

InputBoxLayout LaunchParameterBox() {
  InputBoxLayout layout;
  layout.MouseAllowed = true;
  layout.Line1 = " ";
  layout.Line2 = "Enter command line parameters (if any).";
  layout.Line3 = "(Esc to Cancel Program Launch)";
  layout.FieldWidth = 12;
  layout.Box = BoxGeometry{18, 5, 65, 12};
  layout.Colors = BoxColors{15, 2, 3, 4, 14};
  return layout;
}

void StartUp(BrowserState& s) {
  Console& con = s.Sys.Con;
  con.HidePointer();
  SaveScreen(con, s.SavedDosScreen);
  if (s.FirstParameter) {
    std::string head = s.FirstParameter->substr(0, 2);
    if (head.size() == 2 && head[1] == ':')
      s.Sys.Drives.SetCurrentDrive(static_cast<char>(UpperCase437(static_cast<uint8_t>(head[0]))));
  }
  con.ShowPointer();
  s.TreeDrive = 0;
}

// The highlighted directory becomes the exit directory; a drill-down opens on it. The path
// is taken whole as the tree-map holds it (up to 66 characters): the 63-character limit of a
// DOS directory path never cut a stored path, but on this system it would name a directory
// that does not exist (or another one).
void DrillOrChangeDirectory(BrowserState& s) {
  if (s.Records.Count() <= 0) return;
  TreeRecord rec;
  s.Records.Read(s.View.Highlighted(), rec);
  s.ExitDirectory = rec.Path;
  if (!s.Requests.DrillDown) return;
  Console& con = s.Sys.Con;
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  const std::string& path = s.ExitDirectory;
  bool root = path.size() == 3 && path[2] == '\\';
  std::string directory = root ? path.substr(0, 2) : path;
  s.Requests.Launch = s.Later.DrillDown(s, directory, s.Colors.Drill, s.LaunchProgram);
  con.SetForeground(s.Colors.MainFg);
  con.SetBackground(s.Colors.MainBg);
  DrawStatusLine(con, s.Colors, s.SearchText);
}

void AskLaunchParameters(BrowserState& s) {
  Console& con = s.Sys.Con;
  s.LaunchParameters.clear();
  PointerCell cell;
  if ((PollButtons(con, cell) & kLeftBit) != 0) WaitForRelease(con, kLeftButton);
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  if (InputBox(con, s.Services, s.Keys, LaunchParameterBox(), s.LaunchParameters) == kKeyEsc)
    s.Requests.Launch = false;
}

ProgramEnd EndProgram(BrowserState& s) {
  ProgramEnd end;
  RestoreAndRelease(s);
  if (!s.ExitDirectory.empty()) {
    DriveSystem& drives = s.Sys.Drives;
    int code = drives.SetCurrentDrive(s.ExitDirectory[0]);
    if (code == 0) code = drives.ChangeDirectory(s.ExitDirectory);
    if (code != 0) {
      end.Notice = "Unable to change to Drive " + s.ExitDirectory + ". Regen the Tree File";
      // Written as cells: control characters of a name show as their glyphs.
      Console& con = s.Sys.Con;
      con.WriteAttrText(1, 24, end.Notice, static_cast<int>(end.Notice.size()), con.Foreground(), con.Background());
    }
  }
  if (s.Requests.Launch) s.Sys.Con.StuffKeys(s.LaunchProgram + " " + s.LaunchParameters + "\r");
  return end;
}

void CloseTree(BrowserState& s) {
  s.ChartWorkArea.clear();
  s.Tree.Close();
}

}  // namespace

ProgramEnd RunSpwk(System& sys, LaterFeatures& later, const std::optional<std::string>& firstParameter) {
  BrowserState s(sys, later);
  s.FirstParameter = firstParameter;
  s.Services = ServiceColorsFor(sys.Con.IsMonochrome());
  StartUp(s);
  OpenStep(s);
  if (firstParameter && *firstParameter == kPrintParameter) {
    later.PrintTreeReport(s);
    RestoreAndRelease(s);
    return ProgramEnd{};
  }
  for (;;) {
    do {
      DrawTreeRows(sys.Con, s.Colors, s.Records, s.View, s.Disk.Size);
      BeginAction(s);
      TreeAction action = WaitForAction(s);
      HandleAction(s, action);
    } while (!s.Requests.LeavesTree());
    if (s.Requests.Chained) return ProgramEnd{};
    if (s.Requests.DriveChange) SelectDrive(sys.Con, sys.Drives, s.TreeDrive, s.Requests.DriveChange);
    if (s.Requests.Exit) s.ExitDirectory.clear();
    if (s.Requests.DrillDown || s.Requests.ChangeDirExit) DrillOrChangeDirectory(s);
    s.Requests.DrillDown = false;
    if (s.Requests.Launch) AskLaunchParameters(s);
    const RequestFlags& r = s.Requests;
    if (!r.ChangeDirExit && !r.Exit && !r.DriveChange && !r.Launch) continue;
    if (r.DriveChange) {
      CloseTree(s);
      OpenStep(s);
      continue;
    }
    return EndProgram(s);
  }
}

}  // namespace spw
