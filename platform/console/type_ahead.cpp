#include "platform/console/type_ahead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/console/write_all.h"
#include "platform/dos/code_page.h"

namespace spw {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kTab = 0x09;
constexpr int kExecFailedExitCode = 127;
constexpr int kNotExecutableExitCode = 126;

// A host name for a message on the terminal: control bytes as '?'.
std::string SafeText(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

std::string LowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool WriteFileNoFollow(const std::string& path, const std::string& text) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, text);
  return close(fd) == 0 && ok;
}

}  // namespace

std::string InstalledProgramName(const std::string& line, const std::vector<std::string>& programs) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return line;
  size_t end = line.find_first_of(" \t", start);
  if (end == std::string::npos) end = line.size();
  std::string word = LowerAscii(line.substr(start, end - start));
  if (std::find(programs.begin(), programs.end(), word) == programs.end()) return line;
  return line.substr(0, start) + word + line.substr(end);
}

std::vector<std::string> QueuedCommandLines(const std::deque<std::pair<uint8_t, uint8_t>>& keys,
                                            const std::vector<std::string>& programs) {
  std::vector<std::string> lines;
  std::string line;
  for (const auto& key : keys) {
    uint8_t ch = key.first;
    if (ch == kCarriageReturn) {
      lines.push_back(InstalledProgramName(line, programs));
      line.clear();
    } else if (ch >= 0x80) {
      line += Utf8From437(std::string(1, static_cast<char>(ch)));
    } else if (ch >= 0x20 || ch == kTab) {
      line.push_back(static_cast<char>(ch));
    }
  }
  return lines;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

std::string ShellQuoteOneLine(const std::string& text) {
  std::string quoted = "$'";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted.push_back(c);
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted.push_back(c);
    } else {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      quoted += octal;
    }
  }
  return quoted + "'";
}

std::string LaunchLineOf(const ExitLaunch& launch) {
  bool control = false;
  for (const char c : launch.Program) control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  std::string line = "./" + (control ? ShellQuoteOneLine(launch.Program) : ShellQuote(launch.Program));
  if (!launch.Parameters.empty()) line += " " + launch.Parameters;
  return line;
}

std::string LaunchScript(const std::vector<std::string>& queuedLines, const std::string& parameters) {
  std::string script = "__spw_program=$1; shift\n";
  for (const auto& line : queuedLines) script += line + "\n";
  script += "./\"$__spw_program\"";
  if (!parameters.empty()) script += " " + parameters;
  return script;
}

std::string TypeAheadScript(const std::string& exitHostDir, const std::vector<std::string>& lines) {
  std::string script = "cd -- " + ShellQuoteOneLine(exitHostDir) + "\n";
  for (const auto& line : lines) script += line + "\n";
  return script;
}

int HandOff(Console& con, ConsoleBackend& backend, const std::string& exitHostDir, const Environment& env,
            const std::vector<std::string>& programs, int exitCode, const ExitLaunch& launch) {
  std::vector<std::string> lines = QueuedCommandLines(con.Keys().TypeAhead(), programs);
  const bool launching = !launch.Program.empty();
  backend.Restore();
  const std::string file = env.EnvValue("SPW_TYPEAHEAD");
  if (!file.empty()) {
    if (launching) lines.push_back(LaunchLineOf(launch));
    if (!WriteFileNoFollow(file, TypeAheadScript(exitHostDir, lines)))
      std::fprintf(stderr, "cannot write the type-ahead file %s: %s\n", file.c_str(), std::strerror(errno));
    return exitCode;
  }
  if (lines.empty() && !launching) return exitCode;
  // A path too long for the host: the drive system went there component by component already.
  if (chdir(exitHostDir.c_str()) != 0 && errno != ENAMETOOLONG)
    std::fprintf(stderr, "cannot change to %s: %s\n", SafeText(exitHostDir).c_str(), std::strerror(errno));
  std::fflush(nullptr);
  if (launching && lines.empty() && launch.Parameters.empty()) {
    // Nothing for a shell to read: the program itself, by its name in this directory.
    const std::string path = "./" + launch.Program;
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    const int err = errno;
    std::fprintf(stderr, "cannot run %s: %s\n", SafeText(path).c_str(), std::strerror(err));
    return err == ENOENT ? kExecFailedExitCode : kNotExecutableExitCode;
  }
  if (launching) {
    const std::string script = LaunchScript(lines, launch.Parameters);
    execl("/bin/sh", "sh", "-c", script.c_str(), "sh", launch.Program.c_str(), static_cast<char*>(nullptr));
  } else {
    std::string command;
    for (const auto& line : lines) command += (command.empty() ? "" : "\n") + line;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  }
  std::fprintf(stderr, "cannot run /bin/sh: %s\n", std::strerror(errno));
  return kExecFailedExitCode;
}

}  // namespace spw
