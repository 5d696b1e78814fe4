#include "platform/printer/lp_queue.h"

#include <strings.h>

#include <sstream>

#include "platform/printer/shell_command.h"

namespace spw {
namespace {

constexpr char kLpName[] = "lp";
constexpr char kLpstatName[] = "lpstat";
constexpr char kDestinationOption[] = "-d";
constexpr char kServerOption[] = "-h";
constexpr char kAcceptingOption[] = "-a";
constexpr char kDefaultLine[] = "system default destination: ";
constexpr char kAcceptingWord[] = "accepting";

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The value of a one-letter option at words[i], given as "-dQUEUE" or "-d QUEUE"; i moves
// past the words taken.
bool TakeOption(const std::vector<std::string>& words, size_t& i, const std::string& option, std::string& value) {
  if (words[i].rfind(option, 0) != 0) return false;
  if (words[i].size() > option.size()) {
    value = words[i].substr(option.size());
  } else if (i + 1 < words.size()) {
    value = words[++i];
  }
  return true;
}

// The queue name without an instance ("QUEUE/INSTANCE").
std::string WithoutInstance(const std::string& name) { return name.substr(0, name.find('/')); }

std::string DefaultDestination(const std::string& lpstatOutput) {
  std::istringstream lines(lpstatOutput);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(kDefaultLine, 0) == 0) return TrimBlanks(line.substr(sizeof kDefaultLine - 1));
  }
  return "";
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

std::optional<LpQueue> LpQueueOf(const std::vector<std::string>& words) {
  const size_t program = ProgramWordIndex(words);
  if (program == words.size() || BaseName(words[program]) != kLpName) return std::nullopt;
  LpQueue queue{words[program], "", "", {words.begin(), words.begin() + program}};
  for (size_t i = program + 1; i < words.size(); ++i) {
    if (!TakeOption(words, i, kDestinationOption, queue.Queue)) TakeOption(words, i, kServerOption, queue.Server);
  }
  return queue;
}

std::string LpstatBeside(const std::string& lpWord) {
  const size_t slash = lpWord.rfind('/');
  return slash == std::string::npos ? kLpstatName : lpWord.substr(0, slash + 1) + kLpstatName;
}

std::vector<std::string> LpstatArguments(const LpQueue& queue) {
  std::vector<std::string> args;
  if (!queue.Server.empty()) args = {kServerOption, queue.Server};  // lpstat reads its options in order
  if (queue.Queue.empty()) {
    args.insert(args.end(), {kDestinationOption, kAcceptingOption});
  } else {
    args.insert(args.end(), {kAcceptingOption, WithoutInstance(queue.Queue)});
  }
  return args;
}

bool QueueAcceptsJobs(const std::string& lpstatOutput, const LpQueue& queue) {
  const std::string name = WithoutInstance(queue.Queue.empty() ? DefaultDestination(lpstatOutput) : queue.Queue);
  if (name.empty()) return false;
  std::istringstream lines(lpstatOutput);
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> words = CommandWords(line);
    if (words.size() >= 2 && SameName(words[0], name)) return words[1] == kAcceptingWord;
  }
  return false;
}

}  // namespace spw
