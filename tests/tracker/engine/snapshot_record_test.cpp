#include <gtest/gtest.h>

#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/snapshot_record.h"

namespace spw::test {
namespace {

struct LayoutCase {
  std::string Dir, Name;
  uint64_t Size;
  uint16_t Date, Time;
  std::string Expected;  // the 79-character text
};

TEST(SnapshotRecord, FixedColumns) {
  const std::vector<LayoutCase> cases = {
      {"C:\\", "AUTOEXEC.BAT", 1230, DosDate(1994, 3, 7), DosTime(9, 5, 58),
       "C:\\                                   AUTOEXEC.BAT      1,230 03/07/94 09:05:58"},
      // 999,999,999 fills the size field exactly.
      {"C:\\DOS\\", "BIG.DAT", 999999999, DosDate(1999, 12, 31), DosTime(23, 59, 0),
       "C:\\DOS\\                               BIG.DAT     999,999,999 12/31/99 23:59:00"},
      // 1,000,000,000 keeps the first 11 characters of its grouped text.
      {"C:\\DOS\\", "HUGE.DAT", 1000000000, DosDate(2000, 1, 1), DosTime(0, 0, 0),
       "C:\\DOS\\                               HUGE.DAT    1,000,000,0 01/01/00 00:00:00"},
      // A directory longer than 38 characters is cut; a name longer than 12 too.
      {"C:\\A_VERY_LONG_DIRECTORY\\ANOTHER_LONG_ONE\\X\\", "a-long-file-name.txt", 0, DosDate(2026, 3, 4),
       DosTime(10, 20, 30), "C:\\A_VERY_LONG_DIRECTORY\\ANOTHER_LONG_a-long-file-          0 03/04/26 10:20:30"},
  };
  for (const LayoutCase& c : cases) {
    const SnapshotRecord r = FileRecord(c.Dir, c.Name, c.Size, c.Date, c.Time);
    EXPECT_EQ(r.Bytes[0], 79);
    EXPECT_EQ(std::string(r.Text()), c.Expected) << c.Name;
  }
}

// Byte 80 of a file record counts the digits cut from its size field; the size read back
// is the field's digits times 10 to that power, below the true size by less than it.
struct CutCase {
  uint64_t Size;
  std::string Field;
  int Cut;
  int64_t Read;
};

TEST(SnapshotRecord, CutSizeDigitsKeepTheMagnitude) {
  const std::vector<CutCase> cases = {
      {0, "          0", 0, 0},
      {999999999, "999,999,999", 0, 999999999},
      {1000000000, "1,000,000,0", 2, 1000000000},
      {4294967296, "4,294,967,2", 2, 4294967200},
      {10000000000, "10,000,000,", 3, 10000000000},
      {100000000123, "100,000,000", 3, 100000000000},
      {999999999999999999, "999,999,999", 9, 999999999000000000},
      {UINT64_MAX, "18,446,744,", 12, INT64_MAX},  // saturates
  };
  for (const CutCase& c : cases) {
    const SnapshotRecord r = FileRecord("C:\\", "F.DAT", c.Size);
    EXPECT_EQ(std::string(r.Columns(51, 61)), c.Field) << c.Size;
    EXPECT_EQ(r.Bytes[80], c.Cut) << c.Size;
    EXPECT_EQ(RecordSize(r), c.Read) << c.Size;
  }
  // Records written before the count was kept hold 0 there and read the digits as they are.
  SnapshotRecord old = FileRecord("C:\\", "F.DAT", 1000000000);
  old.Bytes[80] = 0;
  EXPECT_EQ(RecordSize(old), 10000000);
  // Byte 80 counts only after a 79-character text, and only as a count a writer gives.
  SnapshotRecord full = FileRecord("C:\\", "F.DAT", 1000000000);
  full.Bytes[0] = 80;
  EXPECT_EQ(RecordSize(full), 10000000);
  SnapshotRecord foreign = FileRecord("C:\\", "F.DAT", 1000000000);
  foreign.Bytes[80] = 'X';
  EXPECT_EQ(RecordSize(foreign), 10000000);
}

TEST(SnapshotRecord, CutDirectoriesShareTheKey) {
  const SnapshotRecord a = FileRecord("C:\\0123456789\\0123456789\\0123456789\\AB\\ONE\\", "F.TXT", 1);
  const SnapshotRecord b = FileRecord("C:\\0123456789\\0123456789\\0123456789\\AB\\TWO\\", "F.TXT", 2);
  EXPECT_EQ(RecordKey(a), RecordKey(b));
  EXPECT_EQ(RecordKey(a).size(), 50u);
}

TEST(SnapshotRecord, LineBreaksInNamesBecomeQuestionMarks) {
  const SnapshotRecord r = FileRecord("C:\\A\rB\\", "x\ny", 1);
  EXPECT_EQ(std::string(r.Columns(1, 6)), "C:\\A?B");
  EXPECT_EQ(std::string(r.Columns(39, 41)), "x?y");
}

TEST(SnapshotRecord, OrderIsUnsignedBytesWithPrefixFirst) {
  const SnapshotRecord own = FileRecord("C:\\DOS\\", "Z.EXE", 1);
  const SnapshotRecord sub = FileRecord("C:\\DOS\\BIN\\", "A.EXE", 1);
  EXPECT_TRUE(RecordLess(own, sub));  // a directory's own files come before its subdirectories'
  EXPECT_FALSE(RecordLess(sub, own));
  EXPECT_FALSE(RecordLess(own, own));
  SnapshotRecord high, prefix;
  high.SetText("C:\\\x82");
  prefix.SetText("C:\\");
  EXPECT_TRUE(RecordLess(prefix, high));
  EXPECT_TRUE(RecordLess(high, EndMarker()));
  EXPECT_TRUE(RecordLess(own, EndMarker()));
  EXPECT_EQ(EndMarker().Text(), std::string(12, '\xFE'));
  EXPECT_EQ(RecordKey(EndMarker()), EndMarker().Text());
}

}  // namespace
}  // namespace spw::test
