#include "drill/find_on_path.h"

#include <vector>

#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/host_entry.h"
#include "platform/system.h"

namespace spw {

namespace {

std::string CurrentHostDirectory(const DriveSystem& drives) {
  std::string host;
  if (drives.ResolvePath(drives.CurrentDirectory(drives.CurrentDrive()), host) != 0) return ".";
  return host;
}

// The folders searched in turn: the current one, then those of PATH split on ":".
std::vector<std::string> SearchFolders(const std::string& current, const std::string& path) {
  std::vector<std::string> folders{current};
  if (path.empty()) return folders;
  size_t start = 0;
  for (;;) {
    const size_t colon = path.find(':', start);
    const std::string entry = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    folders.push_back(entry.empty() ? current : entry);
    if (colon == std::string::npos) break;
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
  const size_t slash = program.rfind('/');
  const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  fullPath.clear();
  if (name.empty()) return false;
  for (const std::string& dir : SearchFolders(CurrentHostDirectory(sys.Drives), sys.Env.EnvValue("PATH"))) {
    const std::string full = JoinPath(dir, name);
    if (!FileExists(full)) continue;
    fullPath = full;
    return true;
  }
  return false;
}

}  // namespace spw
