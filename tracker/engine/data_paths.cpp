#include "tracker/engine/data_paths.h"

namespace spw {

std::string DataDirectoryPath(char drive) { return std::string(1, drive) + ":" + kDataDirectoryName; }

std::string DataFilePath(char drive, const std::string& name) {
  return DataDirectoryPath(drive) + "\\" + name;
}

}  // namespace spw
