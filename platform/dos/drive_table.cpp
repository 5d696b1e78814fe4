#include "platform/dos/drive_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace spw {
namespace {

constexpr char kFirstDrive = 'C';
constexpr char kLastDrive = 'Z';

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

// "L=PATH[,size=N][,free=N][,data=PATH]"; false when the entry is malformed.
bool ParseEntry(const std::string& text, DriveEntry& entry) {
  const std::vector<std::string> fields = Split(text, ',');
  const std::string& head = fields[0];
  if (head.size() < 3 || head[1] != '=') return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(head[0])));
  if (letter < kFirstDrive || letter > kLastDrive) return false;
  entry.Letter = letter;
  entry.Root = TrimTrailingSlashes(head.substr(2));
  if (entry.Root.empty() || entry.Root[0] != '/') return false;
  for (size_t i = 1; i < fields.size(); ++i) {
    const size_t eq = fields[i].find('=');
    if (eq == std::string::npos) return false;
    const std::string key = fields[i].substr(0, eq);
    const std::string value = fields[i].substr(eq + 1);
    uint64_t bytes = 0;
    if (key == "size" && ParseBytes(value, bytes)) entry.Size = bytes;
    else if (key == "free" && ParseBytes(value, bytes)) entry.Free = bytes;
    else if (key == "data" && !value.empty() && value[0] == '/') entry.Data = TrimTrailingSlashes(value);
    else return false;
  }
  return true;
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

std::vector<DriveEntry> ParseDriveTable(const std::string& text) {
  std::vector<DriveEntry> table;
  for (const std::string& part : Split(text, ';')) {
    DriveEntry entry;
    if (part.empty() || !ParseEntry(part, entry)) continue;
    const bool taken = std::any_of(table.begin(), table.end(),
                                   [&](const DriveEntry& e) { return e.Letter == entry.Letter; });
    if (!taken) table.push_back(entry);
  }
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

std::vector<DriveEntry> HostDriveTable(const std::string& spwDrives) {
  if (!spwDrives.empty()) {
    std::vector<DriveEntry> table = ParseDriveTable(spwDrives);
    if (!table.empty()) return table;
  }
  std::string text;
  if (FILE* f = std::fopen("/proc/self/mounts", "r")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
  }
  // A mount of a single file (containers bind-mount /etc/hosts) is no drive; the letters
  // are given again after dropping such entries so they stay without gaps.
  std::vector<DriveEntry> found = DefaultDriveTable(text);
  std::vector<DriveEntry> table;
  for (const DriveEntry& entry : found) {
    if (entry.Root != "/" && !IsDirectory(entry.Root)) continue;
    table.push_back(entry);
    table.back().Letter = static_cast<char>(kFirstDrive + table.size() - 1);
  }
  return table;
}

}  // namespace spw
