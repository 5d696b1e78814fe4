#pragma once
#include <string>

namespace spw {

// The host path of a name inside a host directory: one "/" between them ("/" + name for the
// host root, and for a directory given with its trailing "/").
inline std::string JoinHostPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// True for a path relative to a drive's root as the programs' own files keep them: "" (the
// root itself) or components joined by single "/", none empty, "." or "..", and no NUL.
// A path from a file that fails the test is not used to reach anything.
inline bool IsPlainRelativePath(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  if (path.empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace spw
