#pragma once
#include <memory>

#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/dos/environment.h"

namespace spw {

// Setting up the console of a program run on the host. The entry points do:
//
//   HostServices host(dataFolder);               (platform/host_system.h)
//   HostConsole terminal(host.Env());
//   System sys = host.With(terminal.Con());
//   ... run the program; a failure is thrown to the entry point's one catch
//   ... (CatchProgramFailures, platform/dos/program_failure.h), or at the normal end:
//   return HandOff(terminal.Con(), terminal.Backend(), exitHostDir, host.Env(), programs, exitCode);
//                                                 (type_ahead.h)
//
// MakeHostBackend gives the TerminalBackend when standard input and output are both a
// terminal, else the NullBackend (which has no input: a wait for a key then ends the
// program with exit code 1; an entry point that needs a terminal checks HostHasTerminal()
// first and says so). The terminal backend takes over the terminal at once and puts it back
// on every way out (normal end, a failure thrown past it, exit(), SIGINT, SIGTERM,
// SIGHUP, SIGQUIT and the crash signals): the entry points install no signal handlers.
// SPW_NOMOUSE (any non-empty value) turns mouse reporting off, so MouseReset finds no mouse.
// TERM=linux selects the Linux console's key sequences; XTERM_VERSION (outside tmux and
// screen) the 8-bit Alt letters of xterm's default set-up.
std::unique_ptr<ConsoleBackend> MakeHostBackend(const Environment& env);
bool HostHasTerminal();

// SPW_MONO (any non-empty value): the console reports a monochrome display.
void ApplyDisplaySettings(Console& con, const Environment& env);

// The console on MakeHostBackend's backend, with the display settings applied.
class HostConsole {
 public:
  explicit HostConsole(const Environment& env) : backend_(MakeHostBackend(env)), con_(*backend_) {
    ApplyDisplaySettings(con_, env);
  }
  Console& Con() { return con_; }
  ConsoleBackend& Backend() { return *backend_; }

 private:
  std::unique_ptr<ConsoleBackend> backend_;
  Console con_;
};

}  // namespace spw
