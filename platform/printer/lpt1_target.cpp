#include "platform/printer/lpt1_target.h"

#include "platform/printer/shell_command.h"

namespace spw {
namespace {

constexpr char kPipeMark = '|';
Lpt1Target PipeTarget(const std::string& command) {
  if (command.empty()) return {};
  return {Lpt1Kind::kPipe, "", command};
}

Lpt1Target FileTarget(const std::string& path, const std::string& startDir) {
  if (path.front() == '/' || startDir.empty()) return {Lpt1Kind::kFile, path, ""};
  return {Lpt1Kind::kFile, startDir + (startDir.back() == '/' ? "" : "/") + path, ""};
}

}  // namespace

Lpt1Target Lpt1FromEnvironment(const Environment& env, const std::string& startDir) {
  const std::string setting = env.EnvValue(kLpt1Variable);
  if (setting.empty()) {
    const std::string searchPath = SearchPathOrDefault(env.EnvValue("PATH"));
    if (FindExecutable(kSpoolerProgram, searchPath).empty()) return {};
    return PipeTarget(kSpoolerCommand);
  }
  if (setting.front() == kPipeMark) return PipeTarget(TrimBlanks(setting.substr(1)));
  return FileTarget(setting, startDir);
}

}  // namespace spw
