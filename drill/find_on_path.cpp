#include "drill/find_on_path.h"

#include <vector>

#include "platform/dos/environment.h"
#include "platform/dos/host_entry.h"
#include "platform/system.h"

namespace spw {

namespace {

// The folders searched in turn: the absolute entries of PATH split on ":", left to right.
// Empty and relative entries ("", ".", "bin") are passed over, as by a shell whose PATH
// leaves out the current directory: a file planted where the program runs never starts.
std::vector<std::string> SearchFolders(const std::string& path) {
  std::vector<std::string> folders;
  size_t start = 0;
  while (start <= path.size()) {
    size_t colon = path.find(':', start);
    if (colon == std::string::npos) colon = path.size();
    const std::string entry = path.substr(start, colon - start);
    if (!entry.empty() && entry[0] == '/') folders.push_back(entry);
    start = colon + 1;
  }
  return folders;
}

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() != '/') return dir + "/" + name;
  return dir + name;
}

bool FileExists(const std::string& hostPath) { return HostEntryExists(hostPath); }

bool FindOnPath(const System& sys, const std::string& program, std::string& fullPath) {
  fullPath.clear();
  if (!program.empty() && program[0] == '/') {  // an absolute path is taken as it is
    if (!FileExists(program)) return false;
    fullPath = program;
    return true;
  }
  const size_t slash = program.rfind('/');
  const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  if (name.empty()) return false;
  for (const std::string& dir : SearchFolders(sys.Env.EnvValue("PATH"))) {
    const std::string full = JoinPath(dir, name);
    if (!FileExists(full)) continue;
    fullPath = full;
    return true;
  }
  return false;
}

}  // namespace spw
