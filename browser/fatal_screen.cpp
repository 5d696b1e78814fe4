#include "browser/fatal_screen.h"

#include <cstdio>

#include "browser/browser_state.h"
#include "browser/restore_and_release.h"
#include "platform/console/console.h"

namespace spw {
namespace {

constexpr int kToneHz = 222;
constexpr int kToneMs = 333;

void ToneAndClearWindow(Console& con) {
  con.Tone(kToneHz);
  con.Pause(kToneMs);
  con.ToneOff();
  con.Screen().WriteLine();
  con.Screen().ClearWindow();
}

}  // namespace

void ShowFatalMessage(BrowserState& s, const FatalMessage& message) {
  Console& con = s.Sys.Con;
  if (message.Cause == FatalCause::RecordIo) ToneAndClearWindow(con);
  RestoreAndRelease(s);
  if (message.Cause == FatalCause::OpenFailed) con.Screen().ClearWindow();
  for (const std::string& line : message.Lines) con.Screen().WriteLine(line);
}

void ShowFatalAndHandBack(BrowserState& s, const FatalMessage& message) {
  ShowFatalMessage(s, message);
  // The console's screen goes with the terminal's alternate screen: the terminal is handed
  // back first and the message written again where the user will see it.
  s.Sys.Con.Suspend();
  for (const std::string& line : message.Lines) std::printf("%s\n", line.c_str());
}

}  // namespace spw
