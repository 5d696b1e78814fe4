/*
 * Takes a shell command line apart and looks up the program it would start, without running
 * anything. The command is split into words, leading NAME=VALUE words are stepped over, and the
 * word after them is searched for in the directories of a PATH-style list. The functions keep no
 * state; a program that is not found comes back as an empty string.
 */
#include "platform/printer/shell_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "platform/dos/environment.h"

namespace spw {
namespace {

constexpr char kUsualSearchPath[] = "/usr/local/bin:/usr/bin:/bin";

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "A=1" and "_x=" pass; "=1" (no name), "1A=2" (leading digit) and "a-b=c" (a dash in the name) do
// not.
bool IsAssignment(const std::string& word) {
  const size_t equals = word.find('=');
  if (equals == 0 || equals == std::string::npos) return false;
  if (std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  for (size_t i = 0; i < equals; ++i) {
    if (!IsNameChar(word[i])) return false;
  }
  return true;
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(kCommandBlanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kCommandBlanks) - first + 1);
}

std::vector<std::string> CommandWords(const std::string& command) {
  std::vector<std::string> words;
  size_t start = command.find_first_not_of(kCommandBlanks);
  while (start != std::string::npos) {
    const size_t end = command.find_first_of(kCommandBlanks, start);
    words.push_back(command.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // After the last word end is npos, so this search finds nothing and ends the loop.
    start = command.find_first_not_of(kCommandBlanks, end);
  }
  return words;
}

size_t ProgramWordIndex(const std::vector<std::string>& words) {
  size_t i = 0;
  while (i < words.size() && IsAssignment(words[i])) ++i;
  return i;
}

std::string FindExecutable(const std::string& program, const std::string& searchPath) {
  if (program.empty()) return "";
  // A name with a slash bypasses the search path, as in the shell.
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : "";
  for (const std::string& dir : SplitSearchPath(searchPath)) {
    const std::string candidate = dir + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return "";
}

std::string SearchPathOrDefault(const std::string& path) { return path.empty() ? kUsualSearchPath : path; }

}  // namespace spw
