#include "platform/console/host_console.h"

#include <unistd.h>

#include "platform/console/terminal_backend.h"

namespace spw {

bool HostHasTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

std::unique_ptr<ConsoleBackend> MakeHostBackend(const Environment& env) {
  if (!HostHasTerminal()) return std::make_unique<NullBackend>();
  TerminalOptions options;
  options.Mouse = env.EnvValue("SPW_NOMOUSE").empty();
  const std::string term = env.EnvValue("TERM");
  options.Keys.LinuxConsole = term == "linux" || term.rfind("linux-", 0) == 0;
  options.PointerShown = options.Keys.LinuxConsole ? TerminalOptions::Pointer::Drawn : TerminalOptions::Pointer::TerminalOwn;
  options.Keys.EightBitMeta =
      !env.EnvValue("XTERM_VERSION").empty() && env.EnvValue("TMUX").empty() && env.EnvValue("STY").empty();
  return std::make_unique<TerminalBackend>(options);
}

void ApplyDisplaySettings(Console& con, const Environment& env) {
  con.Screen().SetMonochrome(!env.EnvValue("SPW_MONO").empty());
}

}  // namespace spw
