// keyshow: shows what the console makes of the keyboard and the mouse, for the terminal
// tests. Draws a double frame, a row of the code page 437 glyphs 00h-1Fh and the box
// characters, then logs each key as "KEY cc ss" (character and scan code in hex) and each
// button press as "MOUSE x y b" (virtual pixels, button bit). Esc twice in a row ends it;
// F9 ends it through the run-time I/O error (101, thrown to the one catch of the entry
// point as the programs' failures are), F10 by abort(), so the tests can see the
// terminal put back on those ways out too. F8 asks the terminal for its device attributes
// (CSI c) and logs the reply as "DA <reply>" (ESC shown as "ESC"). F7 switches between the
// 80- and 40-column text modes. F6 hands the terminal to a child shell command (the Nth
// prints "child here N" and reads a line) and logs "resumed S" with its exit status after.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/host_console.h"
#include "platform/dos/environment.h"
#include "platform/dos/program_failure.h"

namespace {

using spw::Console;

constexpr int kFrameColor = 14, kBackColor = 1, kTextColor = 15;
constexpr uint8_t kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43, kF10 = 0x44;

void DrawFrame(Console& con) {
  const int w = con.Screen().Columns();
  const std::string top = "\xC9" + std::string(static_cast<size_t>(w - 2), '\xCD') + "\xBB";
  const std::string bottom = "\xC8" + std::string(static_cast<size_t>(w - 2), '\xCD') + "\xBC";
  con.Screen().WriteAttrText(1, 1, top, w, kFrameColor, kBackColor);
  for (int row = 2; row <= 23; ++row) {
    con.Screen().WriteAttrText(1, row, "\xBA", 1, kFrameColor, kBackColor);
    con.Screen().WriteAttrText(w, row, "\xBA", 1, kFrameColor, kBackColor);
  }
  con.Screen().WriteAttrText(1, 24, bottom, w, kFrameColor, kBackColor);
  con.Screen().WriteAttrText(w / 2 - 4, 1, " KEYSHOW ", 9, kTextColor, kBackColor);
}

void DrawGlyphs(Console& con) {
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls.push_back(static_cast<char>(c));
  con.Screen().WriteAttrText(3, 2, controls, 32, kTextColor, kBackColor);
  con.Screen().WriteAttrText(3, 3, "\xDA\xC4\xBF\xC3\xC5\xB4\xC0\xD9\xB0\xB1\xB2\xDB", 12, kTextColor, kBackColor);
  con.Screen().WriteAttrText(3, 25, "Esc twice ends", 14, 7, 0);
}

void DrawScreen(Console& con) {
  con.Screen().SetBackground(kBackColor);
  con.Screen().SetForeground(kTextColor);
  con.Screen().ClearWindow();
  DrawFrame(con);
  DrawGlyphs(con);
  con.Screen().HideCursor();
}

void Log(Console& con, const std::string& line) {
  con.Screen().SetWindow(3, 5, con.Screen().Columns() - 2, 23);
  con.Screen().GotoCell(1, 19);
  con.Screen().WriteLine(line);
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), 25);
}

int RunChild(Console& con, int run) {
  con.Suspend();
  const std::string number = std::to_string(run);
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", "echo child here $1; read x; echo got $x", "sh", number.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  con.Resume();
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

std::string Hex2(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
  return buf;
}

int RunKeyshow() {
  spw::HostEnvironment env;
  spw::HostConsole terminal(env);
  Console& con = terminal.Con();
  DrawScreen(con);
  int buttons = 0;
  bool mouse = con.Mouse().MouseReset(buttons) == 0;
  if (mouse) con.Mouse().ShowPointer();
  Log(con, mouse ? "ready (mouse)" : "ready (no mouse)");
  int escapes = 0;
  int children = 0;
  for (;;) {
    if (con.Keys().KeyWaiting()) {
      uint8_t ch = 0, scan = 0;
      con.Keys().ReadKeyWithScan(ch, scan);
      Log(con, "KEY " + Hex2(ch) + " " + Hex2(scan));
      if (ch == 0 && scan == kF6) Log(con, "resumed " + std::to_string(RunChild(con, ++children)));
      if (ch == 0 && scan == kF7) {
        con.SetTextMode(con.Screen().TextMode() == 1 ? 3 : 1);
        DrawScreen(con);
        Log(con, con.Screen().TextMode() == 1 ? "mode 40" : "mode 80");
      }
      if (ch == 0 && scan == kF8) {
        std::vector<std::string> answers;
        bool answered = con.Backend().ProbeTerminal({}, answers, 1000);
        std::string reply = answered ? answers.back() : std::string();
        if (!reply.empty() && reply[0] == '\x1b') reply.replace(0, 1, "ESC");
        Log(con, answered ? "DA " + reply : "DA none");
      }
      if (ch == 0 && scan == kF9) throw spw::IoFailure{101, {}, {}};
      if (ch == 0 && scan == kF10) std::abort();
      escapes = ch == 0x1B ? escapes + 1 : 0;
      if (escapes == 2) break;
      continue;
    }
    static constexpr int kBits[3] = {1, 2, 4};
    for (int b = 0; mouse && b < 3; ++b) {
      spw::ButtonEventStatus st;
      con.Mouse().ButtonEvents(spw::ButtonEventKind::Presses, b, st);
      if (st.Count > 0)
        Log(con, "MOUSE " + std::to_string(st.X) + " " + std::to_string(st.Y) + " " + std::to_string(kBits[b]));
    }
    con.Pause(10);
  }
  return 0;
}

}  // namespace

int main() { return spw::CatchProgramFailures(RunKeyshow); }
