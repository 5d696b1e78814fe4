#include "browser/spwk_program.h"

#include "browser/browser_state.h"
#include "browser/open_step.h"
#include "browser/restore_and_release.h"
#include "browser/run_tree_command.h"
#include "browser/select_drive.h"
#include "browser/tree_action.h"
#include "browser/tree_screen.h"
#include "common/text_format.h"
#include "platform/console/console.h"
#include "platform/console/type_ahead.h"
#include "platform/dos/code_page.h"
#include "platform/dos/drive_system.h"
#include "textui/input_box.h"
#include "textui/mouse_input.h"
#include "textui/screen_services.h"

namespace spw {

namespace {

constexpr int kPrintFailedExitCode = 1;

InputBoxLayout LaunchParameterBox() {
  InputBoxLayout layout;
  layout.MouseAllowed = true;
  layout.Line1 = " ";
  layout.Line2 = "Enter command line parameters (if any).";
  layout.Line3 = "(Esc to Cancel Program Launch)";
  layout.FieldWidth = 12;
  layout.Case = FieldCase::AsTyped;  // a program's arguments keep the case typed
  layout.Box = BoxGeometry{18, 5, 65, 12};
  layout.Colors = BoxColors{15, 2, 3, 4, 14};
  return layout;
}

void StartUp(BrowserState& s) {
  Console& con = s.Sys.Con;
  con.Mouse().HidePointer();
  SaveScreen(con.Screen(), s.SavedDosScreen);
  if (s.FirstParameter) {
    std::string head = s.FirstParameter->substr(0, 2);
    if (head.size() == 2 && head[1] == ':')
      s.Sys.Drives.SetCurrentDrive(static_cast<char>(UpperCase437(static_cast<uint8_t>(head[0]))));
  }
  con.Mouse().ShowPointer();
  s.Tree.Drive = 0;
}

void AskLaunchParameters(BrowserState& s) {
  Console& con = s.Sys.Con;
  s.End.Parameters.clear();
  PointerCell cell;
  if ((PollButtons(con, cell) & kLeftBit) != 0) WaitForRelease(con, kLeftButton);
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kScreenRows);
  if (InputBox(con, s.Services, s.Keys, LaunchParameterBox(), s.End.Parameters) == kKeyEsc)
    s.End.Launch = false;
}

// The directory a step leaves for: its full DOS path and, when the tree-map's companion
// file holds it, its full host path (the step's), which the change of directory then takes
// as it is; otherwise the path as the record holds it (cut to 66 characters).
std::optional<DirectoryRef> ChooseExitDirectory(BrowserState& s, const TreeStep& step) {
  s.End.Directory.clear();
  s.End.HostKnown = false;
  if (s.Tree.Records.Count() <= 0) return std::nullopt;
  DirectoryRef ref;
  ref.Record = s.Browse.View.Highlighted();
  TreeRecord rec;
  s.Tree.Records.Read(ref.Record, rec, ref.Facts);
  s.End.Directory = ref.Facts.DosPath;
  s.End.HostDirectory = step.Directory;
  s.End.HostKnown = ref.Facts.Exact;
  return ref;
}

// The drill-down of a directory; Launch when a program was chosen there and its parameters
// were given.
TreeStepKind DrillDown(BrowserState& s, const DirectoryRef& directory) {
  const CommandOutcome outcome = RunTreeCommand(s, TreeCommand::DrillDown, &directory);
  s.End.Launch = outcome.Launch.has_value();
  if (s.End.Launch) s.End.Program = *outcome.Launch;
  if (s.End.Launch) AskLaunchParameters(s);
  return s.End.Launch ? TreeStepKind::Launch : TreeStepKind::Stay;
}

ProgramEnd EndProgram(BrowserState& s) {
  ProgramEnd end;
  RestoreAndRelease(s);
  if (!s.End.Directory.empty()) {
    DriveSystem& drives = s.Sys.Drives;
    int code = drives.SetCurrentDrive(s.End.Directory[0]);
    if (code == 0)
      code = s.End.HostKnown ? drives.ChangeHostDirectory(s.End.Directory[0], s.End.HostDirectory)
                             : drives.ChangeDirectory(s.End.Directory);
    if (code != 0) {
      end.Notice = "Unable to change to Drive " + s.End.Directory + ". Regen the Tree File";
      // Written as cells: control characters of a name show as their glyphs.
      Console& con = s.Sys.Con;
      con.Screen().WriteAttrText(1, 24, end.Notice, static_cast<int>(end.Notice.size()), con.Screen().Foreground(), con.Screen().Background());
    }
  }
  // The launch goes to the hand-off whole: the keyboard queue would cut it at 15 keys.
  if (s.End.Launch) end.Launch = ExitLaunch{s.End.Program, Utf8From437(s.End.Parameters)};
  return end;
}

void CloseTree(BrowserState& s) {
  s.Tree.ChartWorkArea.clear();
  s.Tree.Facts.Detach();
  s.Tree.File.Close();
}

// The tree screen's actions until one leaves it.
TreeStep RunTreeScreen(BrowserState& s) {
  for (;;) {
    DrawTreeRows(s.Sys.Con, s.Colors, s.Tree.Records, s.Browse.View, s.Tree.Disk.Size);
    BeginAction(s);
    TreeStep step = HandleAction(s, WaitForAction(s));
    if (step.Kind != TreeStepKind::Stay) return step;
  }
}

}  // namespace

ProgramEnd RunSpwk(System& sys, TreeCommands& commands, const std::optional<std::string>& firstParameter) {
  BrowserState s(sys, commands);
  s.FirstParameter = firstParameter;
  const bool unattended = firstParameter && *firstParameter == kPrintParameter;
  if (unattended) s.Attended = Attendance::Unattended;
  s.Services = ServiceColorsFor(sys.Con.Screen().IsMonochrome());
  StartUp(s);
  OpenStep(s);
  if (unattended) {
    // No one is there to acknowledge a box: a report that failed says so after the screen
    // is given back, and the exit code tells a scheduled run.
    const CommandOutcome printed = RunTreeCommand(s, TreeCommand::PrintReport, nullptr);
    RestoreAndRelease(s);
    if (printed.Failure.empty()) return ProgramEnd{};
    return ProgramEnd{kPrintFailedExitCode, printed.Failure, ExitLaunch{}};
  }
  for (;;) {
    const TreeStep step = RunTreeScreen(s);
    switch (step.Kind) {
      case TreeStepKind::Chain: return ProgramEnd{};
      case TreeStepKind::Exit: s.End.Directory.clear(); return EndProgram(s);
      case TreeStepKind::ChangeDirExit: ChooseExitDirectory(s, step); return EndProgram(s);
      case TreeStepKind::DrillDown:
        // A program chosen in the drill-down runs in the drilled directory.
        if (const std::optional<DirectoryRef> directory = ChooseExitDirectory(s, step))
          if (DrillDown(s, *directory) == TreeStepKind::Launch) return EndProgram(s);
        continue;
      case TreeStepKind::DriveChange: {
        bool change = true;  // false when the starting drive is chosen again
        SelectDrive(sys.Con, sys.Drives, s.Tree.Drive, change);
        if (!change) continue;
        CloseTree(s);
        OpenStep(s);
        continue;
      }
      case TreeStepKind::Stay:
      case TreeStepKind::Launch: continue;
    }
  }
}

}  // namespace spw
