#include <gtest/gtest.h>

#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/compare_snapshots.h"
#include "tracker/engine/report_text.h"
#include "tracker/engine/summary.h"

namespace spw::test {
namespace {

const std::string kRule = std::string(34, '\xC4') + " ";

std::string Entry(const SnapshotRecord& r) { return std::string(r.Columns(39, 79)); }

struct CompareRun {
  EngineFixture f;
  SnapshotState snapshot;
  RunValues run;
  PreviousValues previous{"03/01/26", "09:00", "   1,000,000"};

  void Run(const std::vector<SnapshotRecord>* old, const std::vector<SnapshotRecord>& now) {
    if (old) f.WriteRecords("SPWK/SPWX.DAT", *old);
    f.WriteRecords("SPWK/SPWXN.DAT", now);
    CompareSnapshots(*f.Ctx, snapshot, previous, run);
  }
};

TEST(CompareSnapshots, ChangesGroupedByDirectory) {
  const SnapshotRecord keep = FileRecord("C:\\", "AUTOEXEC.BAT", 1230);
  const SnapshotRecord grewOld = FileRecord("C:\\DOS\\", "GROW.EXE", 1230);
  const SnapshotRecord grewNew = FileRecord("C:\\DOS\\", "GROW.EXE", 1233, DosDate(2026, 3, 3), 0);
  const SnapshotRecord datedOld = FileRecord("C:\\DOS\\", "DATED.TXT", 10, DosDate(2020, 1, 1), 0);
  const SnapshotRecord datedNew = FileRecord("C:\\DOS\\", "DATED.TXT", 10, DosDate(2026, 1, 1), DosTime(1, 2, 4));
  const SnapshotRecord movedOld = FileRecord("C:\\DOS\\", "MOVED.TXT", 500);
  const SnapshotRecord movedNew = FileRecord("C:\\NEW\\", "MOVED.TXT", 500);
  const SnapshotRecord big = FileRecord("C:\\DOS\\", "BIG.DAT", 123456789);
  const SnapshotRecord shrankOld = FileRecord("C:\\OLD\\", "SHRINK.TXT", 900);
  const SnapshotRecord shrankNew = FileRecord("C:\\OLD\\", "SHRINK.TXT", 400);
  const SnapshotRecord rootNew = FileRecord("C:\\", "ROOTNEW.TXT", 7);
  const SnapshotRecord b = FileRecord("C:\\NEW\\", "B.TXT", 1);
  const std::vector<SnapshotRecord> old = {keep, big, datedOld, grewOld, movedOld, shrankOld};
  const std::vector<SnapshotRecord> now = {keep, rootNew, datedNew, grewNew, b, movedNew, shrankNew};

  CompareRun c;
  c.Run(&old, now);
  const std::string head = "03/01/26 09:00 thru 03/04/26 10:20";
  EXPECT_EQ(c.f.DataLines("SPWXN.ADD"),
            (std::vector<std::string>{head, kRule, " ", "Files added to directory C:", Entry(rootNew), " ",
                                      "Files added to directory C:\\NEW", Entry(b), Entry(movedNew)}));
  EXPECT_EQ(c.f.DataLines("SPWXN.DEL"),
            (std::vector<std::string>{head, kRule, " ", "Files deleted from directory C:\\DOS", Entry(big),
                                      Entry(movedOld)}));
  EXPECT_EQ(c.f.DataLines("SPWXN.CHG"),
            (std::vector<std::string>{head, kRule, "Files changed in directory C:\\DOS", " ", Entry(grewOld),
                                      Entry(grewNew), std::string(22, ' ') + "^", "Files changed in directory C:\\OLD",
                                      " ", Entry(shrankOld), Entry(shrankNew), std::string(20, ' ') + "^  "}));
  EXPECT_EQ(Entry(grewNew), "GROW.EXE          1,233 03/03/26 00:00:00");
  EXPECT_FALSE(c.run.FirstRun);
  EXPECT_EQ(c.run.AddedCount, 3);
  EXPECT_EQ(c.run.AddedBytes, 508);
  EXPECT_EQ(c.run.DeletedCount, 2);
  EXPECT_EQ(c.run.DeletedBytes, 123456789 + 500);
  EXPECT_EQ(c.run.GrownCount, 1);
  EXPECT_EQ(c.run.GrownBytes, 3);
  EXPECT_EQ(c.run.ShrunkCount, 1);
  EXPECT_EQ(c.run.ShrunkBytes, 500);
  // One call for every record read from either side and one for each end.
  EXPECT_EQ(c.f.Progress.compared, 6 + 7 + 2);
}

TEST(CompareSnapshots, NoChangeLeavesOnlyTheHeads) {
  const std::vector<SnapshotRecord> same = {FileRecord("C:\\", "A.TXT", 1), FileRecord("C:\\D\\", "B.TXT", 2)};
  CompareRun c;
  c.Run(&same, same);
  const std::vector<std::string> head = {"03/01/26 09:00 thru 03/04/26 10:20", kRule};
  EXPECT_EQ(c.f.DataLines("SPWXN.ADD"), head);
  EXPECT_EQ(c.f.DataLines("SPWXN.DEL"), head);
  EXPECT_EQ(c.f.DataLines("SPWXN.CHG"), head);
  EXPECT_EQ(c.run.AddedCount + c.run.DeletedCount + c.run.GrownCount + c.run.ShrunkCount, 0);
}

TEST(CompareSnapshots, FirstRunReportsNothingAdded) {
  CompareRun c;
  c.f.Time.Set(DosDateTime{2000, 1, 5, 8, 7, 0});
  c.Run(nullptr, {FileRecord("C:\\", "A.TXT", 1)});
  const std::string head = "Initial Run: 01/05/00 08:07";
  EXPECT_EQ(c.f.DataLines("SPWXN.ADD"), (std::vector<std::string>{head, kRule, " === Initial Run. Nothing Added. ==="}));
  EXPECT_EQ(c.f.DataLines("SPWXN.DEL"), (std::vector<std::string>{head, kRule}));
  EXPECT_EQ(c.f.DataLines("SPWXN.CHG"), (std::vector<std::string>{head, kRule}));
  EXPECT_TRUE(c.run.FirstRun);
  EXPECT_EQ(c.run.AddedCount, 0);
}

// A damaged previous snapshot: a length byte above 80 reads as 80 characters and a
// trailing piece of a record (a size not a multiple of 81) is ignored.
TEST(CompareSnapshots, DamagedPreviousSnapshotIsReadSafely) {
  const SnapshotRecord keep = FileRecord("C:\\", "A.TXT", 1);
  SnapshotRecord damaged = FileRecord("C:\\", "GONE.TXT", 20);
  damaged.Bytes[0] = 250;
  damaged.Bytes[80] = 'X';
  CompareRun c;
  c.f.WriteRecords("SPWK/SPWX.DAT", {keep, damaged});
  c.f.WriteHost("SPWK/SPWX.DAT", c.f.ReadHost("SPWK/SPWX.DAT") + std::string("\x4F" "C:\\PART", 8));
  c.Run(nullptr, {keep});
  EXPECT_EQ(damaged.Text().size(), 80u);
  EXPECT_EQ(c.f.DataLines("SPWXN.DEL"),
            (std::vector<std::string>{"03/01/26 09:00 thru 03/04/26 10:20", kRule, " ", "Files deleted from directory C:",
                                      "GONE.TXT             20 01/01/25 12:00:00"}));
  EXPECT_EQ(c.run.DeletedCount, 1);
  EXPECT_EQ(c.run.DeletedBytes, 20);
  EXPECT_EQ(c.run.AddedCount + c.run.GrownCount + c.run.ShrunkCount, 0);
}

// Records of a damaged previous snapshot reach the deletions as they are read: control
// bytes of their directory and name fields show as "?" like those of a sound snapshot, and
// a record too short to reach the name field gives an empty line.
TEST(CompareSnapshots, DamagedPreviousRecordsReachTheReportsSafely) {
  SnapshotRecord raw = FileRecord("C:\\ESC\\", "BELL.TXT", 5);
  raw.Bytes[1 + 3] = 0x1B;                // the directory field: C:\?SC
  raw.Bytes[1 + 38 + 1] = 0x07;           // the name field: B?LL.TXT
  raw.Bytes[1 + 38 + 4] = '\t';           // B?LL?TXT
  raw.Bytes[1 + 38 + 11] = 0x7F;          // its last column
  SnapshotRecord stub = FileRecord("C:\\", "ZZ", 1);
  stub.Bytes[0] = 3;                      // "C:\" alone
  CompareRun c;
  const std::vector<SnapshotRecord> old = {stub, raw};
  c.Run(&old, {});
  EXPECT_EQ(c.f.DataLines("SPWXN.DEL"),
            (std::vector<std::string>{"03/01/26 09:00 thru 03/04/26 10:20", kRule, " ", "Files deleted from directory C:",
                                      "", " ", "Files deleted from directory C:\\?SC",
                                      "B?LL?TXT   ?          5 01/01/25 12:00:00"}));
  EXPECT_EQ(c.run.DeletedCount, 2);
}

// Sizes of 1,000,000,000 bytes and more: the size field keeps its first 11 characters and
// the sums and the grown/shrunk decision take the size at its magnitude from the record.
TEST(CompareSnapshots, SizesBeyondTheSizeFieldKeepTheirMagnitude) {
  const SnapshotRecord grewOld = FileRecord("C:\\", "EDGE.DAT", 999999999);
  const SnapshotRecord grewNew = FileRecord("C:\\", "EDGE.DAT", 1000000000);
  const SnapshotRecord added = FileRecord("C:\\", "FOUR.GIB", 4294967296);
  // A change confined to the cut digits leaves the text equal: not a change.
  const SnapshotRecord cutOld = FileRecord("C:\\", "TAIL.DAT", 4294967296, DosDate(2026, 1, 1), 0);
  const SnapshotRecord cutNew = FileRecord("C:\\", "TAIL.DAT", 4294967297, DosDate(2026, 3, 1), 0);
  // A previous snapshot written before the cut digits were counted (byte 80 = 0): the
  // same text is still no change.
  SnapshotRecord keptOld = FileRecord("C:\\", "KEPT.DAT", 2000000000);
  keptOld.Bytes[80] = 0;
  const SnapshotRecord keptNew = FileRecord("C:\\", "KEPT.DAT", 2000000000);
  const SnapshotRecord shrankOld = FileRecord("C:\\D\\", "SHRINK.DAT", 5000000000);
  const SnapshotRecord shrankNew = FileRecord("C:\\D\\", "SHRINK.DAT", 999999000);
  CompareRun c;
  const std::vector<SnapshotRecord> old = {grewOld, keptOld, cutOld, shrankOld};
  c.Run(&old, {grewNew, added, keptNew, cutNew, shrankNew});
  const std::string head = "03/01/26 09:00 thru 03/04/26 10:20";
  EXPECT_EQ(c.f.DataLines("SPWXN.CHG"),
            (std::vector<std::string>{head, kRule, "Files changed in directory C:", " ",
                                      "EDGE.DAT    999,999,999 01/01/25 12:00:00",
                                      "EDGE.DAT    1,000,000,0 01/01/25 12:00:00", std::string(12, ' ') + "^^^^^^^^^^^",
                                      "Files changed in directory C:\\D", " ",
                                      "SHRINK.DAT  5,000,000,0 01/01/25 12:00:00",
                                      "SHRINK.DAT  999,999,000 01/01/25 12:00:00", std::string(12, ' ') + "^^^^^^^^ ^ "}));
  EXPECT_EQ(c.f.DataLines("SPWXN.ADD"),
            (std::vector<std::string>{head, kRule, " ", "Files added to directory C:",
                                      "FOUR.GIB    4,294,967,2 01/01/25 12:00:00"}));
  EXPECT_EQ(c.run.GrownCount, 1);
  EXPECT_EQ(c.run.GrownBytes, 1);
  EXPECT_EQ(c.run.ShrunkCount, 1);
  EXPECT_EQ(c.run.ShrunkBytes, 5000000000 - 999999000);
  EXPECT_EQ(c.run.AddedCount, 1);
  EXPECT_GT(c.run.AddedBytes, 4294967296 - 100);  // below the true size by less than the cut power
  EXPECT_LE(c.run.AddedBytes, 4294967296);
  const std::vector<std::string> summary = SummaryLines(c.snapshot, c.previous, c.run);
  EXPECT_EQ(summary[3], "+    1 Files Added   : 4,294,967,200");
  EXPECT_EQ(summary[4], "+    1 Files Grown   :           1");
  EXPECT_EQ(summary[6], "-    1 Files Shrunk  : 4,000,001,000");
}

TEST(Summary, FixedColumnsAndWiderValues) {
  SnapshotState snapshot;
  snapshot.SpaceInUse = 1234567;
  RunValues run;
  run.RunDate = "03/04/26";
  run.RunTime = "10:20";
  run.AddedCount = 3, run.AddedBytes = 508, run.GrownCount = 1, run.GrownBytes = 3;
  run.DeletedCount = 2, run.DeletedBytes = 123457289, run.ShrunkCount = 1, run.ShrunkBytes = 500;
  const PreviousValues previous{"03/01/26", "09:00", "   1,000,000"};
  EXPECT_EQ(SummaryLines(snapshot, previous, run),
            (std::vector<std::string>{"SPWK Track Summary a/o 03/04/26 10:20 Drive C", std::string(37, '\xC4') + " ",
                                      "Prev Space in Use    :   1,000,000", "+    3 Files Added   :         508",
                                      "+    1 Files Grown   :           3", "-    2 Files Deleted : 123,457,289",
                                      "-    1 Files Shrunk  :         500", "                       -----------",
                                      "New  Space in Use    :   1,234,567"}));
  run.AddedCount = 10000;
  run.AddedBytes = 5000;
  snapshot.SpaceInUse = 4321000000000;
  const std::vector<std::string> wide = SummaryLines(snapshot, previous, run);
  EXPECT_EQ(wide[3], "+ 10000 Files Added   :       5,000");
  EXPECT_EQ(wide[8], "New  Space in Use    : 4,321,000,000,000");
  // Readers take the whole number of lines that left the fixed columns.
  EXPECT_EQ(DigitsValue(SummaryValueText(wide[3])), 5000);
  EXPECT_EQ(DigitsValue(SummaryValueText(wide[8])), 4321000000000);
  EXPECT_EQ(SummaryValueText("New  Space in Use    :   1,234,567"), "   1,234,567");
}

TEST(ReportText, DigitsAndTwoDigits) {
  EXPECT_EQ(DigitsValue(" 123,456,789"), 123456789);
  EXPECT_EQ(DigitsValue("   "), 0);
  EXPECT_EQ(DigitsValue("1,000,000,0"), 10000000);
  EXPECT_EQ(TwoDigits(1993), "93");
  EXPECT_EQ(TwoDigits(2000), "00");
  EXPECT_EQ(TwoDigits(2001), "01");
  EXPECT_EQ(TwoDigits(2107), "07");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(FormatDate(7, 4, 2000), "07/04/00");
  EXPECT_EQ(FormatTime(9, 5), "09:05");
}

}  // namespace
}  // namespace spw::test
