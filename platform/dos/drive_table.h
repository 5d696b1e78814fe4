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
  // How the drive's tree-map may be used: an imported one is shown and never rebuilt.
  enum class MapUse { Built, ShownOnly } Map = MapUse::Built;
};

// A drive table, or the one line that tells why the settings give none.
struct DriveTable {
  std::vector<DriveEntry> Drives;
  std::string Error;  // empty when the table is good
};

// Parses SPW_DRIVES: "C=/path,size=N,free=N,data=/p;D=/other". Empty entries (a ";" at the
// end) are passed over; anything else that is not such an entry is an error: no "L=", a
// letter outside C to Z, a letter given twice, a root or data folder that is not an absolute
// path, an unknown or repeated option, a size or free that is not a number of bytes.
DriveTable ParseDriveTable(const std::string& text);

// The default table from the text of /proc/self/mounts: C: is "/", D:, E:, ... the other
// real file systems in mount-point order (pseudo file systems left out).
std::vector<DriveEntry> DefaultDriveTable(const std::string& mountsText);

// SPW_DRIVES when set (its roots must be directories, a data folder given must be one or
// not exist yet), else the mounts of /proc/self/mounts.
DriveTable HostDriveTable(const std::string& spwDrives);

// What a refused data folder's message (DriveSystem::DataFolderRefusal) adds.
inline constexpr char kDataFolderAdvice[] = "; to keep the data elsewhere, name the real folder with data= in SPW_DRIVES";

}  // namespace spw
