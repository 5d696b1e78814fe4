#include "platform/dos/drive_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

namespace spw {
namespace {

constexpr char kFirstDrive = 'C';
constexpr char kLastDrive = 'Z';
constexpr const char* kSettingName = "SPW_DRIVES: ";

// File systems that hold no user data of their own.
const std::set<std::string>& PseudoFileSystems() {
  static const std::set<std::string> kinds = {
      "proc",      "sysfs",     "cgroup",      "cgroup2",     "devpts",     "tmpfs",
      "devtmpfs",  "overlay",   "squashfs",    "mqueue",      "hugetlbfs",  "debugfs",
      "tracefs",   "securityfs", "pstore",     "bpf",         "configfs",   "fusectl",
      "autofs",    "binfmt_misc", "efivarfs",  "rpc_pipefs",  "nsfs",       "ramfs",
      "selinuxfs", "nfsd",      "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "rootfs",
      "none"};
  return kinds;
}

std::string TrimTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool ParseBytes(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  if (v >> 63 != 0) return false;  // no file system holds 2^63 bytes: a figure of a typo
  value = v;
  return true;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Why the entry is not "L=PATH[,size=N][,free=N][,data=PATH]"; empty when it is one.
std::string ParseEntry(const std::string& text, DriveEntry& entry) {
  const std::vector<std::string> fields = Split(text, ',');
  const std::string& head = fields[0];
  if (head.size() < 3 || head[1] != '=') return Quoted(text) + " is not L=PATH[,size=BYTES][,free=BYTES][,data=PATH]";
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(head[0])));
  if (letter < kFirstDrive || letter > kLastDrive) return Quoted(text) + ": drive letters are C to Z";
  entry.Letter = letter;
  entry.Root = TrimTrailingSlashes(head.substr(2));
  if (entry.Root[0] != '/') return Quoted(text) + ": the root " + Quoted(entry.Root) + " is not an absolute path";
  std::set<std::string> given;
  for (size_t i = 1; i < fields.size(); ++i) {
    const size_t eq = fields[i].find('=');
    const std::string key = fields[i].substr(0, eq);
    if (key != "size" && key != "free" && key != "data")
      return Quoted(text) + ": unknown option " + Quoted(key) + " (size, free and data are known)";
    if (!given.insert(key).second) return Quoted(text) + ": option " + Quoted(key) + " is given twice";
    const std::string value = eq == std::string::npos ? "" : fields[i].substr(eq + 1);
    uint64_t bytes = 0;
    if (key == "data") {
      if (value.empty() || value[0] != '/')
        return Quoted(text) + ": data=" + Quoted(value) + " is not an absolute path";
      entry.Data = TrimTrailingSlashes(value);
    } else if (!ParseBytes(value, bytes)) {
      return Quoted(text) + ": " + key + "=" + Quoted(value) + " is not a number of bytes";
    } else {
      (key == "size" ? entry.Size : entry.Free) = bytes;
    }
  }
  if (entry.Size && entry.Free && *entry.Free > *entry.Size)
    return Quoted(text) + ": free=" + std::to_string(*entry.Free) + " is more than size=" + std::to_string(*entry.Size);
  return {};
}

// Mount points in /proc/self/mounts escape blanks, tabs, newlines and "\" as octal.
std::string UnescapeMountPath(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size()) {
      const std::string digits = text.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DriveTable ParseDriveTable(const std::string& text) {
  DriveTable table;
  for (const std::string& part : Split(text, ';')) {
    if (part.empty()) continue;
    DriveEntry entry;
    std::string error = ParseEntry(part, entry);
    const bool taken = std::any_of(table.Drives.begin(), table.Drives.end(),
                                   [&](const DriveEntry& e) { return e.Letter == entry.Letter; });
    if (error.empty() && taken) error = std::string("drive ") + entry.Letter + ": is given twice";
    if (!error.empty()) return DriveTable{{}, kSettingName + error};
    table.Drives.push_back(entry);
  }
  if (table.Drives.empty()) table.Error = kSettingName + std::string("no drive is given");
  return table;
}

std::vector<DriveEntry> DefaultDriveTable(const std::string& mountsText) {
  std::set<std::string> mountPoints;
  std::istringstream lines(mountsText);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, kind;
    if (!(fields >> device >> mountPoint >> kind)) continue;
    const std::string path = TrimTrailingSlashes(UnescapeMountPath(mountPoint));
    if (path == "/" || path.empty() || path[0] != '/') continue;
    if (PseudoFileSystems().count(kind)) continue;
    mountPoints.insert(path);
  }
  std::vector<DriveEntry> table;
  DriveEntry root;
  root.Letter = kFirstDrive;
  root.Root = "/";
  table.push_back(root);
  char letter = kFirstDrive + 1;
  for (const std::string& path : mountPoints) {
    if (letter > kLastDrive) break;
    DriveEntry entry;
    entry.Letter = letter++;
    entry.Root = path;
    table.push_back(entry);
  }
  return table;
}

namespace {

// Whether a folder the table names may be missing yet (a data folder is made when needed).
enum class WhenMissing { Refused, Made };

// Why a folder the table names cannot serve: empty when it is a directory (or when nothing
// is there yet and it will be made).
std::string FolderProblem(const std::string& path, WhenMissing missing) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return missing == WhenMissing::Made && errno == ENOENT ? "" : std::strerror(errno);
  return S_ISDIR(st.st_mode) ? "" : std::strerror(ENOTDIR);
}

// The table of SPW_DRIVES with its folders checked.
DriveTable CheckedSettingTable(const std::string& spwDrives) {
  DriveTable table = ParseDriveTable(spwDrives);
  for (const DriveEntry& entry : table.Drives) {
    const std::string drive = kSettingName + std::string(1, entry.Letter) + ": ";
    if (std::string why = FolderProblem(entry.Root, WhenMissing::Refused); !why.empty())
      return DriveTable{{}, drive + entry.Root + ": " + why};
    if (entry.Data.empty()) continue;
    if (std::string why = FolderProblem(entry.Data, WhenMissing::Made); !why.empty())
      return DriveTable{{}, drive + "data=" + entry.Data + ": " + why};
  }
  return table;
}

std::string ReadMounts() {
  std::string text;
  if (FILE* f = std::fopen("/proc/self/mounts", "r")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
  }
  return text;
}

}  // namespace

DriveTable HostDriveTable(const std::string& spwDrives) {
  if (!spwDrives.empty()) return CheckedSettingTable(spwDrives);
  // A mount of a single file (containers bind-mount /etc/hosts) is no drive; the letters
  // are given again after dropping such entries so they stay without gaps.
  DriveTable table;
  for (const DriveEntry& entry : DefaultDriveTable(ReadMounts())) {
    if (entry.Root != "/" && !IsDirectory(entry.Root)) continue;
    table.Drives.push_back(entry);
    table.Drives.back().Letter = static_cast<char>(kFirstDrive + table.Drives.size() - 1);
  }
  return table;
}

}  // namespace spw
