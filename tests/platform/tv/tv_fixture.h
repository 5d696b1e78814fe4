#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"
#include "platform/tv/application.h"
#include "platform/tv/key_codes.h"
#include "tests/support/headless_stack.h"
#include "tests/support/temp_drive.h"

namespace spw::test {

// Records the programs it is asked to start instead of starting them.
struct RecordingLauncher : Launcher {
  DosError Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) override {
    Runs.push_back(program);
    (void)args;
    exitCode = 0;
    return 0;
  }
  std::vector<std::string> Runs;
};

// A framework application on the headless console with a mouse, a temporary drive C: and
// a fixed clock. Input is pushed first; Run() runs the application until the input is
// used up and leaves the last painted screen on the console.
struct TvFixture : TempDrive, HeadlessStack<HeadlessBackend, RecordingLauncher> {
  TvFixture() : HeadlessStack({.Now = {2026, 12, 22, 10, 30, 0, 0, 2}, .Mouse = true}, {Entry('C')}) {
    // Input at a person's pace: a click never comes in the same poll as the one before.
    Backend.PaceInput();
  }

  void Key(uint16_t code) { Backend.PushKey(static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)); }
  void Keys(std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) Key(c);
  }
  void Text(const std::string& text) { Backend.PushText(text); }
  // 0-based screen cells, as the framework counts them.
  void Click(int x, int y) { Backend.PushClick(x + 1, y + 1); }
  void Press(int x, int y) { Backend.PushMouse(x + 1, y + 1, 1); }
  void MoveHeld(int x, int y) { Backend.PushMouse(x + 1, y + 1, 1); }
  void Release(int x, int y) { Backend.PushMouse(x + 1, y + 1, 0); }

  // Runs the view's loop (the application by default) until the input runs out; returns the
  // command it ended with, or -1 when it was still running.
  int RunView(tv::View& modal) {
    try {
      const int r = App.ExecView(modal);
      App.Paint();
      return r;
    } catch (const InputExhausted&) {
      return -1;
    }
  }
  int Run() {
    try {
      const int r = App.Run();
      App.Paint();
      return r;
    } catch (const InputExhausted&) {
      return -1;
    }
  }

  // The screen as the console holds it (0-based cells).
  std::string Row(int y) const { return Con.Screen().RowText(y + 1); }
  uint8_t Attr(int x, int y) const { return Con.Screen().CellAt(x + 1, y + 1).Attr; }
  uint8_t Char(int x, int y) const { return Con.Screen().CellAt(x + 1, y + 1).Ch; }
  // Every row, one line each, as UTF-8 (for failure messages).
  std::string Screen() const;
  // The characters of cells x .. x+len-1 of a row.
  std::string Cells(int x, int y, int len) const { return Row(y).substr(static_cast<size_t>(x), static_cast<size_t>(len)); }

  int64_t Now = 0;
  int64_t ClickGap = 1000;  // milliseconds between the presses the application sees
  TempDrive& Volume = *this;  // drive C:
  FixedClock& Clock = Time;
  // Runs each time the application has painted and is about to wait for input.
  std::function<void()> OnWait;
  tv::Application App{*Sys, tv::Application::Options{[this] { return Now += ClickGap; },
                                                    [this] {
                                                      if (OnWait) OnWait();
                                                    }}};
};

}  // namespace spw::test
