#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace spw {

inline constexpr int kTreeRecordSize = 157;
inline constexpr int kTreeNameCapacity = 63;
inline constexpr int kTreePathCapacity = 66;
inline constexpr int kTreeCumSizeCapacity = 15;

// One directory of the tree-map file. Strings hold code page 437 text, cut to capacity.
// OwnSize, FileCount and BranchDirCount are stored saturated to their field widths.
struct TreeRecord {
  std::string Name;         // tree-drawing prefix + last component; root "\ (ROOT)"
  std::string Path;         // "C:\DOS\BIN"; root "C:\"
  int64_t OwnSize = 0;      // stored as int32
  std::string CumSizeText;  // NumberText(total, 12), or 12 blanks
  std::string AttrChar = " ";
  int64_t FileCount = 0;    // stored as int16
  int64_t BranchDirCount = 0;  // stored as int16
};

using TreeRecordBytes = std::array<uint8_t, kTreeRecordSize>;

// Little-endian, length-prefixed, no padding. Encoding cuts strings to capacity and
// saturates numbers; decoding clamps a length byte above its capacity.
void EncodeTreeRecord(const TreeRecord& rec, TreeRecordBytes& out);
void DecodeTreeRecord(const TreeRecordBytes& in, TreeRecord& rec);

}  // namespace spw
