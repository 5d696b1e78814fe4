#include "platform/dos/environment.h"

#include <cctype>
#include <cstdlib>

namespace spw {
namespace {

// The name as the programs ask for it: upper case, a trailing "=" dropped.
std::string VariableName(const std::string& name) {
  std::string key = name;
  if (!key.empty() && key.back() == '=') key.pop_back();
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

std::string HostEnvironment::EnvValue(const std::string& name) const {
  const std::string key = VariableName(name);
  if (key.empty()) return "";
  const char* value = std::getenv(key.c_str());
  return value ? value : "";
}

std::string MapEnvironment::EnvValue(const std::string& name) const {
  const std::string key = VariableName(name);
  auto it = vars_.find(key);
  if (it == vars_.end()) it = vars_.find(name);
  return it == vars_.end() ? "" : it->second;
}

std::vector<std::string> SplitSearchPath(const std::string& path) {
  std::vector<std::string> dirs;
  size_t start = 0;
  while (true) {
    const size_t colon = path.find(':', start);
    std::string entry = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    dirs.push_back(entry.empty() ? "." : entry);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return dirs;
}

}  // namespace spw
