#include "platform/dos/folder_drive.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace spw {
namespace {

std::string Resolved(const std::string& path) {
  std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), std::free);
  return real ? std::string(real.get()) : std::string();
}

bool IsDriveArgument(const std::string& arg) { return arg.size() == 2 && arg[1] == ':'; }

}  // namespace

bool NamesFolder(const std::string& arg) {
  if (arg.empty() || IsDriveArgument(arg) || arg == "PRINT") return false;
  if (arg.size() == 1 && arg[0] >= '0' && arg[0] <= '9') return false;
  if (arg.find('/') != std::string::npos || arg == "." || arg == "..") return true;
  struct stat st {};
  return stat(arg.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

char FolderDrive(std::vector<DriveEntry>& table, const std::string& folder, std::string& error) {
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) {
    error = folder + ": " + std::strerror(errno);
    return 0;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = folder + ": " + std::strerror(ENOTDIR);
    return 0;
  }
  const std::string root = Resolved(folder);
  for (const DriveEntry& drive : table)
    if (Resolved(drive.Root) == root) return drive.Letter;
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    bool taken = false;
    for (const DriveEntry& drive : table) taken = taken || drive.Letter == letter;
    if (taken) continue;
    DriveEntry entry;
    entry.Letter = letter;
    entry.Root = root;
    table.push_back(entry);
    return letter;
  }
  error = folder + ": every drive letter from C: to Z: is taken";
  return 0;
}

}  // namespace spw
