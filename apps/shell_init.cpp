#include "apps/shell_init.h"

namespace spw {
namespace {

// $1 is the program; the file the program writes holds "cd -- DIR" and the queued commands.
constexpr const char* kRunnerHead = R"(__spw_run() {
  local __spw_prog="$1" __spw_file __spw_script __spw_cmd __spw_rc
  shift
  __spw_file=$(mktemp "${TMPDIR:-/tmp}/spw-typeahead.XXXXXX") || return
  SPW_TYPEAHEAD="$__spw_file" command "$__spw_prog" "$@"
  __spw_rc=$?
  __spw_script=$(cat -- "$__spw_file" 2>/dev/null)
  __spw_cmd=$(sed -n '2,$p' -- "$__spw_file" 2>/dev/null)
  rm -f -- "$__spw_file"
  [ -n "$__spw_script" ] || return $__spw_rc
)";

constexpr const char* kHistory = R"(  [ -n "$__spw_cmd" ] && history -s "$__spw_cmd"
)";

// The queued command runs without the function's arguments, as typed at the prompt.
constexpr const char* kRunnerTail = R"(  set --
  eval "$__spw_script"
  local __spw_st=$?
  [ -n "$__spw_cmd" ] && return $__spw_st
  return $__spw_rc
}
spwk() { __spw_run spwk "$@"; }
spwtrk() { __spw_run spwtrk "$@"; }
)";

}  // namespace

std::string ShellInitText(const std::string& shell) {
  if (shell != "bash" && shell != "zsh") return {};
  std::string text = "# " + shell + " functions of spwk and spwtrk: follow the directory they end in\n"
                     "# and run the command they queue.\n";
  text += kRunnerHead;
  if (shell == "bash") text += kHistory;
  text += kRunnerTail;
  return text;
}

int RunShellInit(const std::string& shell, std::ostream& out, std::ostream& err) {
  std::string text = ShellInitText(shell);
  if (text.empty()) {
    err << "--shell-init: unknown shell \"" << shell << "\" (bash or zsh)\n";
    return 2;
  }
  out << text;
  return 0;
}

}  // namespace spw
