#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/system.h"
#include "platform/tv/canvas.h"
#include "platform/tv/command_set.h"
#include "platform/tv/event_source.h"
#include "platform/tv/group.h"
#include "platform/tv/history_store.h"

namespace spw::tv {

class Desktop;
class MenuBar;
class StatusLine;
class Window;

// The program: the whole screen, holding the menu bar (top row), the desktop and the status
// line (bottom row). It fills the terminal from 80 x 24 up and follows its resizes (windows
// keep their share of the desktop, dialogs their place in its middle). It reads events from the console, lets the status line look at keys and
// clicks first, runs modal views, keeps the enabled commands and the history lists, and
// paints the screen into the console's cells before it waits for input.
//
// A program derives from it, gives it its menu bar and status line (SetMenuBar,
// SetStatusLine with MenuBarBounds / StatusLineBounds), handles its own commands in
// HandleEvent after Application::HandleEvent, does background work in Idle, opens windows
// with InsertWindow and runs dialogs with ExecView; Run returns when cm::kQuit arrives.
// Commands 0-255 can be disabled (menu items and status items then show grey); the window
// commands (close, zoom, resize, next, previous) follow the selected window. Idle runs
// about ten times a second while the user does nothing (for a minute, then at the next
// input). On the headless console a run ends (InputExhausted) when the script is used up;
// paced input (HeadlessBackend::PaceInput) keeps a click from arriving within the same
// look as the one before.
class Application : public Group {
 public:
  struct Options {
    // Milliseconds for double clicks and repeats (a steady clock when empty).
    std::function<int64_t()> Millis;
    // Called after each paint, before the program waits for input (tests look at the
    // screen there and may give more input).
    std::function<void()> BeforeWait;
  };
  explicit Application(System& sys);
  Application(System& sys, Options options);
  ~Application() override;

  System& Sys() { return sys_; }
  Console& Con() { return sys_.Con; }
  Desktop& Desk() { return *desktop_; }
  MenuBar* Menu() { return menuBar_; }
  StatusLine* Status() { return statusLine_; }
  // Replace the menu bar or status line (nullptr removes it).
  void SetMenuBar(std::unique_ptr<MenuBar> bar);
  void SetStatusLine(std::unique_ptr<StatusLine> line);
  // The rows of the screen: menu bar, desktop, status line.
  Rect MenuBarBounds() const { return Rect(0, 0, Size().X, 1); }
  Rect DesktopBounds() const { return Rect(0, 1, Size().X, Size().Y - 1); }
  Rect StatusLineBounds() const { return Rect(0, Size().Y - 1, Size().X, Size().Y); }

  // Runs until the quit command; returns it.
  int Run();
  // Runs v modally on the desktop (inserted for the run unless it has an owner) and returns
  // the command that ended it. The caller keeps owning v.
  int ExecView(View& v);
  View* ModalView() { return modal_.empty() ? this : modal_.back(); }
  // Puts a window on the desktop in front and selects it.
  Window* InsertWindow(std::unique_ptr<Window> w);

  void GetEvent(Event& e);
  void PutEvent(const Event& e);
  void HandleEvent(Event& e) override;
  // Called when no input is waiting, before each short wait.
  virtual void Idle();

  bool CommandEnabled(int command) const { return commands_.Has(command); }
  void EnableCommands(std::initializer_list<int> commands);
  void DisableCommands(std::initializer_list<int> commands);
  const CommandSet& Commands() const { return commands_; }

  HistoryStore& Histories() { return histories_; }

  // Painting: the screen is composed again and handed to the console.
  void Invalidate() { dirty_ = true; }
  void Paint();
  const ScreenImage& Image() const { return image_; }

  // Hands the terminal to a shell ("Type EXIT to return..."), then draws the screen again.
  void DosShell();

  // Views taken out during an event are freed when the event is done.
  void Bury(std::unique_ptr<View> v);
  void Bury();

  int64_t Millis() const { return millis_(); }
  Palette GetPalette() const override;

 private:
  void PlaceCursor();
  void TakeSize();
  void FollowTerminal();
  void SelectWindowNumber(int number);
  System& sys_;
  std::function<int64_t()> millis_;
  std::function<void()> beforeWait_;
  EventSource source_;
  Desktop* desktop_ = nullptr;
  MenuBar* menuBar_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  std::deque<Event> pending_;
  std::vector<View*> modal_;
  std::vector<std::unique_ptr<View>> graveyard_;
  CommandSet commands_;
  bool commandsChanged_ = false;
  bool dirty_ = true;
  bool eventsSincePaint_ = false;
  bool idling_ = false;
  HistoryStore histories_;
  ScreenImage image_;
};

}  // namespace spw::tv
