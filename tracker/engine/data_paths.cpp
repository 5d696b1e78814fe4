/*
 * Builds names and paths of the data directory by plain text edits, without touching the disk, and
 * recognises companion names by deriving them again from the list of record files.
 */
#include "tracker/engine/data_paths.h"

#include <algorithm>

#include "platform/dos/dos_name.h"

namespace spw {

namespace {
constexpr char kCompanionLetter = 'L';
}  // namespace

std::string DataDirectoryPath(char drive) { return std::string(1, drive) + ":" + kDataDirectoryName; }

std::string DataFilePath(char drive, const std::string& name) {
  return DataDirectoryPath(drive) + "\\" + name;
}

std::string WorkName(const std::string& name) {
  // npos is clamped to the length, so a name without a dot gets the N at its end: "SPWX" gives
  // "SPWXN".
  const size_t dot = std::min(name.find('.'), name.size());
  return name.substr(0, dot) + "N" + name.substr(dot);
}

std::string CompanionName(const std::string& recordFile) {
  std::string name = recordFile;
  if (!name.empty()) name.back() = kCompanionLetter;
  return name;
}

bool IsCompanionName(const std::string& dosName) {
  for (const char* file : kRecordFiles) {
    if (SameDosName(dosName, CompanionName(file))) return true;
  }
  return false;
}

}  // namespace spw
