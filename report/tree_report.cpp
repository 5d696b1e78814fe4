#include "report/tree_report.h"

#include <string>

#include "browser/browser_state.h"
#include "browser/spwk_program.h"
#include "browser/tree_screen.h"
#include "platform/console/console.h"
#include "platform/dos/dos_file.h"
#include "platform/printer/printer.h"
#include "platform/printer/printer_ready.h"
#include "report/report_entry.h"
#include "report/report_printer.h"
#include "report/report_text.h"
#include "textui/input_box.h"
#include "textui/prompt_box.h"
#include "textui/screen_frame.h"
#include "textui/screen_services.h"
#include "textui/yes_no_box.h"

namespace spw {

namespace {

constexpr char kLineCharsQuestion[] = "Can your Printer print the ASCII line characters?";
constexpr char kCancelHint[] = "Hit \"Q\" to cancel";
constexpr BoxGeometry kLineCharsBox{11, 5, 70, 12};
constexpr BoxGeometry kNoticeBox{11, 5, 60, 12};
constexpr BoxColors kBoxColors{};  // 15 on 7, buttons 0 and 14 on 2

InputBoxLayout MachineIdBox() {
  InputBoxLayout layout;
  layout.MouseAllowed = true;
  layout.Line1 = "Enter MACHINE NAME / ID to appear on Report.";
  layout.Line2 = "(Hit ENTER to skip)";
  layout.Line3 = " ";
  layout.FieldWidth = static_cast<int>(kMachineIdWidth);
  layout.Box = BoxGeometry{18, 5, 65, 12};
  layout.Colors = BoxColors{15, 2, 3, 4, 14};
  return layout;
}

bool Unattended(const BrowserState& s) { return s.FirstParameter && *s.FirstParameter == kPrintParameter; }

// The failure, shown in a box when someone is there to acknowledge it.
PrintOutcome Failure(BrowserState& s, const char* message) {
  if (!Unattended(s)) {
    Console& con = s.Sys.Con;
    con.SetWindow(1, 1, con.Columns(), kScreenRows);
    PromptBox(con, message, " ", " ", kNoticeBox, kBoxColors);
  }
  return PrintOutcome{message};
}

LineChars AskLineChars(BrowserState& s) {
  if (Unattended(s)) return LineChars::Plain;
  Console& con = s.Sys.Con;
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  return YesNoBox(con, kLineCharsQuestion, kLineCharsBox, kBoxColors) ? LineChars::Kept : LineChars::Plain;
}

std::string AskMachineId(BrowserState& s) {
  std::string id;
  if (Unattended(s)) return id;
  Console& con = s.Sys.Con;
  con.SetWindow(1, 1, con.Columns(), kScreenRows);
  InputBox(con, s.Services, s.Keys, MachineIdBox(), id);  // whatever the field holds counts
  return id.substr(0, kMachineIdWidth);
}

ReportHeading HeadingOf(BrowserState& s, const std::string& machineId) {
  uint16_t date = 0, time = 0;
  GetFileTime(s.Sys.Drives, s.Tree.File.Name(), date, time);
  return ReportHeading{s.Tree.Drive, s.Sys.Time.Now(), MapDateText(date), machineId};
}

// A key waiting asks for the cancel when it is Q or q; any other key is dropped whole.
bool CancelAsked(Console& con) {
  if (!con.KeyWaiting()) return false;
  const uint8_t ch = con.ReadKeyChar();
  if (ch == 0) {
    con.ReadKeyChar();  // an extended key's scan code is no character
    return false;
  }
  return ch == 'Q' || ch == 'q';
}

// The directory lines until the end of the tree, a cancel or a failed write; true when
// they all went out.
bool PrintDirectories(BrowserState& s, ReportPrinter& out, LineChars chars, RunningTotals& totals) {
  ReportEntries entries(s);
  const int64_t count = entries.Count();
  const int64_t diskSize = s.Tree.Disk.Size;
  for (int64_t n = 0; n < count && !out.Failed(); ++n) {
    const ReportEntry entry = entries.Read(n);
    AddToTotals(totals, entry, diskSize);
    out.Line(DirectoryLine(entry, diskSize, chars));
    if (CancelAsked(s.Sys.Con)) return false;
  }
  return true;
}

void PrintReport(BrowserState& s, ReportPrinter& out, LineChars chars, const std::string& machineId) {
  for (const std::string& line : HeadingLines(HeadingOf(s, machineId))) out.Line(line);
  RunningTotals totals;
  if (PrintDirectories(s, out, chars, totals))
    for (const std::string& line : TotalsLines(totals)) out.Line(line);
  out.Line("");
  out.Line(s.Tree.ReportTotals);
  out.FormFeed();
}

}  // namespace

PrintOutcome PrintTreeReport(BrowserState& s, Printer& printer) {
  const LineChars chars = AskLineChars(s);
  if (!PrinterReady(printer.PrinterStatus(kLpt1))) return Failure(s, kPrinterNotOnline);
  const std::string machineId = AskMachineId(s);
  Console& con = s.Sys.Con;
  BottomLine(con, s.Services, kCancelHint);
  PrintOutcome outcome;
  if (printer.OpenJob() != PrintResult::kOk) {
    outcome = Failure(s, kPrinterNotOnline);
  } else {
    ReportPrinter out(printer);
    PrintReport(s, out, chars, machineId);
    const bool jobTaken = printer.CloseJob() == PrintResult::kOk;
    if (out.Failed() || !jobTaken) outcome = Failure(s, kPrinterFailed);
  }
  con.SetForeground(s.Colors.MainFg);
  con.SetBackground(s.Colors.MainBg);
  DrawStatusLine(con, s.Colors, s.Browse.SearchText);
  return outcome;
}

}  // namespace spw
