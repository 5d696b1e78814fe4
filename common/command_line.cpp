#include "common/command_line.h"

#include <algorithm>

namespace spw {

std::optional<int> AnswerStandardOptions(const CommandLineRules& rules, const std::vector<std::string>& args,
                                         std::ostream& out, std::ostream& err) {
  const auto given = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  if (given("--help") || given("-h")) {
    out << rules.Usage << rules.Description;
    return 0;
  }
  if (given("--version")) {
    out << rules.Program << ' ' << kProgramVersion << '\n';
    return 0;
  }
  for (const std::string& arg : args) {
    if (arg.empty() || arg[0] != '-') continue;
    if (std::find(rules.Options.begin(), rules.Options.end(), arg) != rules.Options.end()) continue;
    err << rules.Program << ": unknown option " << arg << '\n';
    return UsageError(rules, err);
  }
  return std::nullopt;
}

int UsageError(const CommandLineRules& rules, std::ostream& err) {
  err << rules.Usage;
  return kUsageExitCode;
}

int CommandLineError(const CommandLineRules& rules, const std::string& message, std::ostream& err) {
  err << rules.Program << ": " << message << '\n';
  return kUsageExitCode;
}

char DriveArgument(const std::string& arg) {
  if (arg.size() != 2 || arg[1] != ':') return 0;
  const char c = arg[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

}  // namespace spw
