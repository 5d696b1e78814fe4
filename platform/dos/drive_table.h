#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spw {

// One drive letter and the host directory it stands for.
struct DriveEntry {
  char Letter = 'C';                 // upper case, C..Z
  std::string Root;                  // host directory, no trailing slash except "/"
  std::optional<uint64_t> Size;      // fixed disk figures (tests, demos)
  std::optional<uint64_t> Free;
  std::string Data;                  // host folder of L:\SPWK when given
};

// Parses SPW_DRIVES: "C=/path,size=N,free=N,data=/p;D=/other". Bad entries are skipped.
std::vector<DriveEntry> ParseDriveTable(const std::string& text);

// The default table from the text of /proc/self/mounts: C: is "/", D:, E:, ... the other
// real file systems in mount-point order (pseudo file systems left out).
std::vector<DriveEntry> DefaultDriveTable(const std::string& mountsText);

// SPW_DRIVES when set, else the mounts of /proc/self/mounts.
std::vector<DriveEntry> HostDriveTable(const std::string& spwDrives);

}  // namespace spw
