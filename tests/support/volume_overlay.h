#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/directory_reader.h"

namespace spw {

// What a test volume can hold that Linux cannot make for a test: attribute bytes (hidden,
// system, archive directories), volume labels, given sizes and time stamps, directories
// that fail to be read. Keys are host paths (absolute, no trailing slash).
struct EntryOverride {
  std::optional<uint8_t> Attr;
  std::optional<uint64_t> Size;
  std::optional<uint16_t> Date;   // packed DOS date
  std::optional<uint16_t> Time;   // packed DOS time
};

struct ExtraEntry {               // an entry that does not exist on the host, e.g. a label
  std::string Name;               // code page 437 DOS name
  uint8_t Attr = 0x08;
  uint64_t Size = 0;
  uint16_t Date = 0x21;           // 1980-01-01
  uint16_t Time = 0;
};

// The test volume as a directory reader the drive system is given: it reads the disk, then
// gives the entries their overrides, puts the extra entries after "." and "..", and only
// then applies the search mask and pattern, as a volume that held them would.
struct VolumeOverlay : DirectoryReader {
  std::map<std::string, EntryOverride> Overrides;           // by host path of the entry
  std::map<std::string, std::vector<ExtraEntry>> Extras;    // by host path of the directory
  std::map<std::string, int> FailingDirs;                   // host dir -> DOS error on search

  DosError Read(const DriveSystem& drives, const DirHandle* dir, const std::string& hostDir, DirKind kind,
           const std::string& pattern, uint8_t mask, std::vector<DirEntry>& out) const override;
  std::optional<uint8_t> AttributeOf(const std::string& hostPath) const override;
};

}  // namespace spw
