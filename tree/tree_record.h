#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace spw {

inline constexpr int kTreeRecordSize = 157;
inline constexpr int kTreeNameCapacity = 63;
inline constexpr int kTreePathCapacity = 66;
inline constexpr int kTreeCumSizeCapacity = 15;
inline constexpr int kTreeAttrCapacity = 1;

// Field offsets inside the 157-byte record (each string: one length byte, then its capacity).
inline constexpr int kNameOffset = 0;
inline constexpr int kPathOffset = 64;
inline constexpr int kOwnSizeOffset = 131;
inline constexpr int kCumSizeOffset = 135;
inline constexpr int kAttrOffset = 151;
inline constexpr int kFileCountOffset = 153;
inline constexpr int kBranchDirCountOffset = 155;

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

  bool operator==(const TreeRecord&) const = default;
};

using TreeRecordBytes = std::array<uint8_t, kTreeRecordSize>;

// Little-endian, length-prefixed, no padding. Encoding cuts strings to capacity, fills the
// unused bytes of a string field with zeros and saturates numbers; decoding clamps a length
// byte above its capacity.
void EncodeTreeRecord(const TreeRecord& rec, TreeRecordBytes& out);
void DecodeTreeRecord(const TreeRecordBytes& in, TreeRecord& rec);
// The same on raw memory of kTreeRecordSize bytes.
void EncodeTreeRecord(const TreeRecord& rec, uint8_t* out);
void DecodeTreeRecord(const uint8_t* in, TreeRecord& rec);

// Saturation of in-memory values into the stored field widths.
int32_t SaturateInt32(int64_t value);
int16_t SaturateInt16(int64_t value);

}  // namespace spw
