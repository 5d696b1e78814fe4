// window_demo: the windowing framework on the real terminal, for the terminal tests and for
// looking at it: a menu bar (File: Open, Shell, Exit; Window: Tile, Cascade, Next, Zoom,
// Close; Tools: Calendar, Calculator, Message), a status line, numbered windows with a
// scroller, the file dialog, message boxes, the calendar and the calculator. F3 opens the
// file dialog, F4 a new window, Alt+X ends it; each command it runs is logged on stderr
// as "CMD n".
#include <cstdio>
#include <memory>
#include <string>

#include "apps/program_names.h"
#include "platform/console/host_console.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/program_failure.h"
#include "platform/host_system.h"
#include "platform/system.h"
#include "platform/tv/application.h"
#include "platform/tv/calculator.h"
#include "platform/tv/calendar.h"
#include "platform/tv/commands.h"
#include "platform/tv/desktop.h"
#include "platform/tv/file_dialog.h"
#include "platform/tv/key_codes.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/message_box.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"

namespace {

using namespace spw::tv;

constexpr int kOpen = 100, kNewWindow = 101, kCalendar = 102, kCalculator = 103, kMessage = 104;

// Numbered lines, as wide as the scroller's limit.
class LinesView : public Scroller {
 public:
  LinesView(const Rect& r, ScrollBar* h, ScrollBar* v) : Scroller(r, h, v) {
    GrowMode = gf::kGrowHiX | gf::kGrowHiY;
    SetLimit(120, 200);
  }
  void Draw(Canvas& c) override {
    const uint8_t color = MapColor(1);
    for (int y = 0; y < Size().Y; ++y) {
      char line[160];
      std::snprintf(line, sizeof line, "Line %3d of the window: the quick brown fox jumps over the lazy dog, twice over "
                                       "and again.", Delta.Y + y + 1);
      const std::string text = line;
      c.WriteChar(0, y, ' ', color, Size().X);
      if (static_cast<int>(text.size()) > Delta.X) c.WriteStr(0, y, text.substr(static_cast<size_t>(Delta.X)), color);
    }
  }
};

class Demo : public Application {
 public:
  explicit Demo(spw::System& sys) : Application(sys) {
    SetMenuBar(std::make_unique<MenuBar>(
        MenuBarBounds(),
        std::vector<MenuItem>{
            SubMenu("~F~ile", {Item("~O~pen...", kOpen, kb::F(3), "F3"), Item("~N~ew window", kNewWindow, kb::F(4), "F4"),
                               Separator(), Item("~D~OS shell", cm::kDosShell), Item("E~x~it", cm::kQuit, AltCode('X'), "Alt-X")}),
            SubMenu("~W~indow", {Item("~T~ile", cm::kTile), Item("C~a~scade", cm::kCascade),
                                 Item("~N~ext", cm::kNext, kb::F(6), "F6"), Item("~Z~oom", cm::kZoom, kb::F(5), "F5"),
                                 Item("~S~ize/Move", cm::kResize, kb::CtrlF(5), "Ctrl-F5"),
                                 Item("~C~lose", cm::kClose, kb::AltF(3), "Alt-F3")}),
            SubMenu("~T~ools", {Item("~C~alendar", kCalendar), Item("C~a~lculator", kCalculator),
                                Item("~M~essage", kMessage)})}));
    SetStatusLine(std::make_unique<StatusLine>(
        StatusLineBounds(),
        std::vector<StatusItem>{{"~Alt-X~ Exit", AltCode('X'), cm::kQuit}, {"~F3~ Open", kb::F(3), kOpen},
                                {"~F4~ New", kb::F(4), kNewWindow}, {"~F10~ Menu", kb::F(10), cm::kMenu},
                                {"", kb::F(5), cm::kZoom}, {"", kb::CtrlF(5), cm::kResize},
                                {"", kb::F(6), cm::kNext}, {"", kb::ShiftF(6), cm::kPrev}, {"", kb::AltF(3), cm::kClose}}));
  }

  void HandleEvent(Event& e) override {
    if (e.What == ev::kCommand) std::fprintf(stderr, "CMD %d\n", e.Message.Command);
    Application::HandleEvent(e);
    if (e.What != ev::kCommand) return;
    switch (e.Message.Command) {
      case kOpen: OpenFile(); break;
      case kNewWindow: NewWindow(); break;
      case kCalendar: InsertWindow(std::make_unique<CalendarWindow>(Sys().Time.Now())); break;
      case kCalculator: {
        Calculator calc;
        ExecView(calc);
        break;
      }
      case kMessage: MessageBox(*this, "\x03This is a message box.\n\x03Press OK or Cancel.", mf::kInformation | mf::kOKCancel); break;
      default: return;
    }
    ClearEvent(e);
  }

 private:
  void NewWindow() {
    ++count_;
    auto w = std::make_unique<Window>(Rect(0, 0, 43, 15).Moved(count_ * 2 % 30, count_ % 8), "Window", count_ < 10 ? count_ : kNoNumber);
    w->Options |= of::kTileable;
    ScrollBar* h = w->StandardScrollBar(BarSide::Bottom, BarKeys::Answered);
    ScrollBar* v = w->StandardScrollBar(BarSide::Right, BarKeys::Answered);
    w->Insert(std::make_unique<LinesView>(w->GetExtent().Grown(-1, -1), h, v));
    InsertWindow(std::move(w));
  }
  void OpenFile() {
    FileDialog d(Sys().Drives, "*.*", "Open a File", "~N~ame", 1);
    if (ExecView(d) == cm::kFileOpen) MessageBox(*this, "\x03" + d.FileName(), mf::kInformation | mf::kOKButton);
  }
  int count_ = 0;
};

int RunDemo() {
  using namespace spw;
  HostServices host(kDataFolder);
  if (!host.DriveError().empty()) {
    std::fprintf(stderr, "window_demo: %s\n", host.DriveError().c_str());
    return 2;
  }
  HostConsole terminal(host.Env());
  System sys = host.With(terminal.Con());
  Demo demo(sys);
  demo.Run();
  terminal.Backend().Restore();
  return 0;
}

}  // namespace

int main() { return spw::CatchProgramFailures(RunDemo); }
