#pragma once
#include <iostream>
#include <string>

namespace spw {

// The text of `spwk --shell-init bash|zsh` (also spwtrk): shell functions spwk and spwtrk
// that run the installed program with SPW_TYPEAHEAD naming a fresh temporary file, then
// remove the file and run the script the program left there (the cd to its exit directory
// and the command it queued; bash also puts that command into the history).
// Enabled by  eval "$(spwk --shell-init bash)"  in ~/.bashrc (zsh: ~/.zshrc).
// Empty for another shell.
std::string ShellInitText(const std::string& shell);

// Writes ShellInitText to out and returns 0; for an unknown shell writes a message to err
// and returns 2.
int RunShellInit(const std::string& shell, std::ostream& out, std::ostream& err = std::cerr);

}  // namespace spw
