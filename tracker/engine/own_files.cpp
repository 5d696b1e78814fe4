#include "tracker/engine/own_files.h"

#include <algorithm>
#include <cctype>

namespace spw {

namespace {

// The disk map's files in the same folder: SPW32.TRE, SPW32.TRL and their ".NEW" work names.
constexpr const char* kTrackerPrefix = "SPWX";
constexpr const char* kTreeMapNames[] = {"SPW32.TRE", "SPW32.TRL"};

std::string Upper(const std::string& name) {
  std::string up = name;
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up;
}

}  // namespace

bool IsOwnFileName(const std::string& dosName) {
  const std::string up = Upper(dosName);
  if (up.rfind(kTrackerPrefix, 0) == 0) return true;
  for (const char* tree : kTreeMapNames) {
    const std::string name = tree;
    if (up == name || up == name + ".NEW") return true;
  }
  return false;
}

void LeaveOutOwnFiles(std::vector<DirEntry>& entries) {
  std::erase_if(entries, [](const DirEntry& e) { return !IsDirectoryAttr(e.Attr) && IsOwnFileName(e.Name); });
}

}  // namespace spw
