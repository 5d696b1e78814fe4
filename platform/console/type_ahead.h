#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/dos/environment.h"

namespace spw {

// The hand-off of the type-ahead queue (StuffKeys) to the user's shell at program end, as
// a DOS command interpreter read the keys left in the keyboard buffer.

// The command lines the queued keys type: the characters before each carriage return
// (code page 437 shown as UTF-8; other control characters but Tab left out). Keys after the
// last carriage return type no command (the DOS prompt would only show them) and are
// dropped. A first word that names one of the programs (installed lower-case names, typed
// in any case) becomes the installed name.
std::vector<std::string> QueuedCommandLines(const std::deque<std::pair<uint8_t, uint8_t>>& keys,
                                            const std::vector<std::string>& programs);
std::string InstalledProgramName(const std::string& line, const std::vector<std::string>& programs);

// The text in single quotes for sh, embedded ' written as '\''.
std::string ShellQuote(const std::string& text);

// The text in bash and zsh quotes ($'...') on one line: ' and \ escaped, every byte outside
// printable ASCII written as \ and three octal digits (so no byte of a name ends the line or
// the quotes, whatever the locale's multibyte characters).
std::string ShellQuoteOneLine(const std::string& text);

// A program to start in the exit directory once the program has ended: the host name of a
// file there (any bytes but "/" and NUL) and the parameters as the user typed them (UTF-8,
// the text of a command line). No name: nothing to start.
struct ExitLaunch {
  std::string Program;
  std::string Parameters;
};

// The launch as one line of the shell functions (bash, zsh): "./NAME PARAMETERS", the name
// in single quotes, or in the one-line quotes when it holds a control byte (a line end).
std::string LaunchLineOf(const ExitLaunch& launch);

// The sh script that starts the program without the functions: the name is its first
// argument ($1), never part of the script, and the parameters are the only text the shell
// reads: "__spw_program=$1; shift" and "./"$__spw_program" PARAMETERS" after the queued
// lines. Every POSIX shell (dash, bash) reads it the same.
std::string LaunchScript(const std::vector<std::string>& queuedLines, const std::string& parameters);

// The script for the shell functions: "cd -- $'DIR'" on the first line, then the queued
// command lines, each as typed (running them is the point). Queued lines hold no line end,
// so the lines after the first are the program's own queued commands and nothing else.
std::string TypeAheadScript(const std::string& exitHostDir, const std::vector<std::string>& lines);

// The end of a program: puts the terminal back, then
// - SPW_TYPEAHEAD names a file: writes TypeAheadScript there (mode 0600, a symbolic link is
//   not followed) and gives exitCode;
// - otherwise, with a launch and nothing queued: changes to exitHostDir and replaces the
//   process by ./NAME with the parameters, directly (execv) when there are none, else through
//   /bin/sh -c LaunchScript with the name as an argument;
// - otherwise, with command lines queued: changes to exitHostDir and replaces the process by
//   /bin/sh -c with the lines (and the launch after them, as above);
// - otherwise gives exitCode.
// When the process cannot be replaced, it says so and gives the exit code of the failure.
// programs as for QueuedCommandLines. The entry point returns the code given.
int HandOff(Console& con, ConsoleBackend& backend, const std::string& exitHostDir, const Environment& env,
            const std::vector<std::string>& programs, int exitCode = 0, const ExitLaunch& launch = {});

}  // namespace spw
