#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace spw {

// The version both programs print for --version: the build's, taken from git describe.
extern const char* const kProgramVersion;
// The exit code of a command line or a setting the program cannot run with.
inline constexpr int kUsageExitCode = 2;

// What a program's command line is checked against before the program proper starts.
struct CommandLineRules {
  std::string Program;               // "spwk"
  std::string Usage;                 // the usage lines, each ending in a newline
  std::string Description;           // what --help shows after the usage
  std::vector<std::string> Options;  // the options taken besides --help and --version
};

// The answer to the options every program knows: --help (or -h) anywhere prints the usage
// and the description on out, --version "PROGRAM 0.1", both exit code 0; an argument that
// starts with "-" and is none of the rules' options prints the usage on err, exit code 2.
// Nothing when none of these applies and the program goes on.
std::optional<int> AnswerStandardOptions(const CommandLineRules& rules, const std::vector<std::string>& args,
                                         std::ostream& out, std::ostream& err);

// Prints the usage on err; gives kUsageExitCode.
int UsageError(const CommandLineRules& rules, std::ostream& err);
// Prints "PROGRAM: message" on err; gives kUsageExitCode.
int CommandLineError(const CommandLineRules& rules, const std::string& message, std::ostream& err);

// The drive an argument "D:" (any case) names, in upper case; 0 when it names none.
char DriveArgument(const std::string& arg);

}  // namespace spw
