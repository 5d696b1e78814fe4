#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

struct VolumeOverlay {
  std::map<std::string, EntryOverride> Overrides;           // by host path of the entry
  std::map<std::string, std::vector<ExtraEntry>> Extras;    // by host path of the directory
  std::map<std::string, int> FailingDirs;                   // host dir -> DOS error on search
};

}  // namespace spw
