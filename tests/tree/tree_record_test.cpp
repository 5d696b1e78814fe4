/*
 * Pins the byte layout of a tree record and what its codec does with values that don't fit.
 * Records are encoded, compared byte by byte or decoded again, and damaged bytes are decoded
 * directly to show that field lengths stay bounded.
 */
#include <gtest/gtest.h>

#include <random>

#include "tree/tree_record.h"

namespace spw {
namespace {

TEST(TreeRecordCodec, GoldenBytes) {
  TreeRecord rec;
  // The literal is split because "\xC4D" would be read as one longer hex escape.
  rec.Name = "\xC3\xC4" "DOS";
  rec.Path = "C:\\DOS";
  rec.OwnSize = 0x01020304;
  rec.CumSizeText = "       1,234";
  rec.AttrChar = "\x12";
  rec.FileCount = 0x0506;
  rec.BranchDirCount = 0x0708;
  TreeRecordBytes b;
  EncodeTreeRecord(rec, b);

  // Starting from zeros also requires the unused bytes after each string to be zero.
  TreeRecordBytes want{};
  const std::string name = "\x05\xC3\xC4" "DOS";
  const std::string path = "\x06" "C:\\DOS";
  const std::string cum = "\x0C       1,234";
  std::copy(name.begin(), name.end(), want.begin() + 0);
  std::copy(path.begin(), path.end(), want.begin() + 64);
  // Numbers are stored low byte first: 0x01020304 becomes 04 03 02 01.
  want[131] = 0x04, want[132] = 0x03, want[133] = 0x02, want[134] = 0x01;
  std::copy(cum.begin(), cum.end(), want.begin() + 135);
  want[151] = 0x01, want[152] = 0x12;
  want[153] = 0x06, want[154] = 0x05;
  want[155] = 0x08, want[156] = 0x07;
  EXPECT_EQ(b, want);

  TreeRecord back;
  DecodeTreeRecord(b, back);
  EXPECT_EQ(back, rec);
}

// Strings are cut to their capacity; the size stops at the 32-bit signed limits and the counts at
// the 16-bit one, instead of wrapping.
TEST(TreeRecordCodec, CutsStringsAndSaturatesNumbers) {
  TreeRecord rec;
  rec.Name = std::string(70, 'N');
  rec.Path = std::string(80, 'P');
  rec.CumSizeText = std::string(20, '9');
  rec.AttrChar = "ab";
  rec.OwnSize = 5'000'000'000;
  rec.FileCount = 40'000;
  rec.BranchDirCount = 300'000;
  TreeRecordBytes b;
  EncodeTreeRecord(rec, b);
  EXPECT_EQ(b[0], 63);
  EXPECT_EQ(b[64], 66);
  EXPECT_EQ(b[135], 15);
  EXPECT_EQ(b[151], 1);
  TreeRecord back;
  DecodeTreeRecord(b, back);
  EXPECT_EQ(back.Name, std::string(63, 'N'));
  EXPECT_EQ(back.Path, std::string(66, 'P'));
  EXPECT_EQ(back.AttrChar, "a");
  EXPECT_EQ(back.OwnSize, 2'147'483'647);
  EXPECT_EQ(back.FileCount, 32'767);
  EXPECT_EQ(back.BranchDirCount, 32'767);

  rec.OwnSize = -5'000'000'000;
  EncodeTreeRecord(rec, b);
  DecodeTreeRecord(b, back);
  EXPECT_EQ(back.OwnSize, -2'147'483'648);
}

TEST(TreeRecordCodec, LengthBytesAboveCapacityAreClampedAndGarbageDecodes) {
  TreeRecordBytes b;
  b.fill(0xFF);
  TreeRecord rec;
  DecodeTreeRecord(b, rec);
  EXPECT_EQ(rec.Name.size(), 63u);
  EXPECT_EQ(rec.Path.size(), 66u);
  EXPECT_EQ(rec.CumSizeText.size(), 15u);
  EXPECT_EQ(rec.AttrChar.size(), 1u);
  // Numbers are signed, so all bits set reads as -1.
  EXPECT_EQ(rec.OwnSize, -1);
  EXPECT_EQ(rec.FileCount, -1);

  // The fixed seed makes a failure repeatable.
  std::mt19937 random(3);
  for (int i = 0; i < 200; ++i) {
    for (auto& byte : b) byte = static_cast<uint8_t>(random());
    DecodeTreeRecord(b, rec);
    EXPECT_LE(rec.Name.size(), 63u);
    EXPECT_LE(rec.Path.size(), 66u);
  }
}

}  // namespace
}  // namespace spw
