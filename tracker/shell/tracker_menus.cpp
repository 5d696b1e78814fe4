#include "tracker/shell/tracker_menus.h"

#include "platform/tv/commands.h"
#include "platform/tv/key_codes.h"
#include "platform/tv/menu.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"
#include "tracker/shell/tracker_commands.h"

namespace spw {

namespace {

using tv::Item;
using tv::Separator;
using tv::SubMenu;
namespace kb = tv::kb;
namespace cm = tv::cm;

const uint16_t kAltX = tv::AltCode('X');

}  // namespace

std::unique_ptr<tv::MenuBar> MakeTrackerMenuBar(const tv::Rect& bounds) {
  return std::make_unique<tv::MenuBar>(
      bounds,
      std::vector<tv::MenuItem>{
          SubMenu("~M~isc", {Item("~H~elp", trk::kHelp, kb::F(1)), Item("~A~bout", trk::kAbout),
                             Item("~M~emory Avail", trk::kMemory), Separator(), Item("Ca~l~endar", trk::kCalendar),
                             Item("~C~alculator", trk::kCalculator), Separator(),
                             Item("E~x~it", cm::kQuit, kAltX, "Alt-X")}),
          SubMenu("~F~ile", {Item("~N~ew Stats", trk::kNewStats, kb::F(3), "F3"),
                             Item("~S~elect", trk::kSelectSet, kb::F(4), "F4"),
                             Item("Di~r~ectory Summary", trk::kDirectorySummary, kb::ShiftF(4), "Sh+F4"),
                             Item("~V~iew 1 File", trk::kViewOneFile, kb::F(2), "F2"), Separator(),
                             Item("~D~OS shell", cm::kDosShell), Item("E~x~it", cm::kQuit, kAltX, "Alt-X")}),
          SubMenu("~W~indows", {Item("~Z~oom", cm::kZoom, kb::F(5), "F5"), Item("~N~ext", cm::kNext, kb::F(6), "F6"),
                                Item("~C~lose", cm::kClose, kb::AltF(3), "Alt-F3"), Item("~T~ile", cm::kTile),
                                Item("C~a~scade", cm::kCascade), Item("~R~esize/move", cm::kResize, kb::F(7), "F7"),
                                Item("~P~rint", trk::kPrint, kb::F(8), "F8")}),
          SubMenu("~G~raphs", {Item("File ~C~hanges", trk::kTrendGraph, kb::F(9), "F9"),
                               Item("File Counts/Sizes by ~M~onth", trk::kMonthGraph, kb::ShiftF(9), "Sh+F9")}),
          SubMenu("KL~N~", {Item("Spwk Front ~E~nd", trk::kFrontEnd, kb::ShiftF(2), "Sh+F2")}),
          SubMenu("~S~PWK", {Item("~S~panwicke-Survey (SPWK)", trk::kSurvey, kb::ShiftF(3), "Sh+F3"),
                             Item("SPWK on the report's ~D~irectory", trk::kSurveyHere, kb::ShiftF(5), "Sh+F5")}),
      });
}

std::unique_ptr<tv::StatusLine> MakeTrackerStatusLine(const tv::Rect& bounds) {
  return std::make_unique<tv::StatusLine>(
      bounds, std::vector<tv::StatusItem>{{"~AltX~ End", kAltX, cm::kQuit},
                                          {"~F1~ Hlp", kb::F(1), trk::kHelp},
                                          {"~F4~ View", kb::F(4), trk::kSelectSet},
                                          {"~A-F3~ Cls", kb::AltF(3), cm::kClose},
                                          {"~F5~ Zoom", kb::F(5), cm::kZoom},
                                          {"~F6~ Next", kb::F(6), cm::kNext},
                                          {"~F8~ Prt", kb::F(8), trk::kPrint},
                                          {"~F9~ Gr1", kb::F(9), trk::kTrendGraph},
                                          {"~F10~ Mnu", kb::F(10), cm::kMenu}});
}

}  // namespace spw
