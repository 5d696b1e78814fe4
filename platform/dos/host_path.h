#pragma once
#include <string>

namespace spw {

// The host path of a name inside a host directory: one "/" between them ("/" + name for the
// host root, and for a directory given with its trailing "/").
inline std::string JoinHostPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace spw
