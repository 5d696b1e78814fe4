#include "tree/tree_record.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace spw {
namespace {

void PutString(uint8_t* field, int capacity, const std::string& text) {
  const size_t length = std::min(text.size(), static_cast<size_t>(capacity));
  field[0] = static_cast<uint8_t>(length);
  std::memcpy(field + 1, text.data(), length);
  std::memset(field + 1 + length, 0, static_cast<size_t>(capacity) - length);
}

std::string GetString(const uint8_t* field, int capacity) {
  const size_t length = std::min(static_cast<size_t>(field[0]), static_cast<size_t>(capacity));
  return std::string(reinterpret_cast<const char*>(field + 1), length);
}

void PutLittle(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLittle(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

}  // namespace

int32_t SaturateInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int16_t SaturateInt16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

void EncodeTreeRecord(const TreeRecord& rec, uint8_t* out) {
  PutString(out + kNameOffset, kTreeNameCapacity, rec.Name);
  PutString(out + kPathOffset, kTreePathCapacity, rec.Path);
  PutLittle(out + kOwnSizeOffset, static_cast<uint32_t>(SaturateInt32(rec.OwnSize)), 4);
  PutString(out + kCumSizeOffset, kTreeCumSizeCapacity, rec.CumSizeText);
  PutString(out + kAttrOffset, kTreeAttrCapacity, rec.AttrChar);
  PutLittle(out + kFileCountOffset, static_cast<uint16_t>(SaturateInt16(rec.FileCount)), 2);
  PutLittle(out + kBranchDirCountOffset, static_cast<uint16_t>(SaturateInt16(rec.BranchDirCount)), 2);
}

void DecodeTreeRecord(const uint8_t* in, TreeRecord& rec) {
  rec.Name = GetString(in + kNameOffset, kTreeNameCapacity);
  rec.Path = GetString(in + kPathOffset, kTreePathCapacity);
  rec.OwnSize = static_cast<int32_t>(GetLittle(in + kOwnSizeOffset, 4));
  rec.CumSizeText = GetString(in + kCumSizeOffset, kTreeCumSizeCapacity);
  rec.AttrChar = GetString(in + kAttrOffset, kTreeAttrCapacity);
  rec.FileCount = static_cast<int16_t>(GetLittle(in + kFileCountOffset, 2));
  rec.BranchDirCount = static_cast<int16_t>(GetLittle(in + kBranchDirCountOffset, 2));
}

void EncodeTreeRecord(const TreeRecord& rec, TreeRecordBytes& out) { EncodeTreeRecord(rec, out.data()); }
void DecodeTreeRecord(const TreeRecordBytes& in, TreeRecord& rec) { DecodeTreeRecord(in.data(), rec); }

}  // namespace spw
