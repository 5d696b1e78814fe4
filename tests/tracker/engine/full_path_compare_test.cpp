#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tracker/engine/tracked_drive.h"
#include "tracker/engine/compare_snapshots.h"

namespace spw::test {
namespace {

namespace fs = std::filesystem;


const std::vector<std::string> kHeadsOnly = {kHead, kRule};

void Rewrite(const std::string& path, void (*edit)(std::string&)) {
  std::string bytes = ReadHostFile(path);
  edit(bytes);
  WriteHostFile(path, bytes);
}

// Two names that share the name field: each is its own file, the new one listed whole.
TEST(FullPathCompare, NamesSharingTheCutKeyAreTwoFiles) {
  TrackedDrive d;
  d.MakeFile("samesameprefix_B.txt", 100);
  d.Run();
  d.MakeFile("samesameprefix_A.txt", 100);
  const std::vector<std::string> summary = d.Run();
  EXPECT_EQ(d.Lines("SPWX.ADD"), (std::vector<std::string>{kHead, kRule, " ", "Files added to directory C:",
                                                            "samesamepref        100 01/01/25 12:00:00  "
                                                            "samesameprefix_A.txt"}));
  EXPECT_EQ(d.Lines("SPWX.DEL"), kHeadsOnly);
  EXPECT_EQ(d.Lines("SPWX.CHG"), kHeadsOnly);
  EXPECT_EQ(summary[3], "+    1 Files Added   :         100");
  EXPECT_EQ(summary[4], "+    0 Files Grown   :           0");
}

// Directories equal in their first 38 characters stay apart; groups carry the full names.
TEST(FullPathCompare, DirectoriesSharingTheDirectoryFieldStayApart) {
  TrackedDrive d;
  const std::string one = "Projects/a_really_long_directory_name_over_38_one";
  const std::string two = "Projects/a_really_long_directory_name_over_38_two";
  d.MakeFile(one + "/x.txt", 10);
  d.MakeFile(two + "/x.txt", 20);
  d.Run();
  d.MakeFile(two + "/x.txt", 25);
  d.MakeFile(one + "/y.txt", 5);
  fs::remove(d.Host(two + "/x.txt"));
  d.MakeFile(two + "/x.txt", 25);
  const std::vector<std::string> summary = d.Run();
  EXPECT_EQ(d.Lines("SPWX.ADD"),
            (std::vector<std::string>{kHead, kRule, " ",
                                      "Files added to directory C:\\Projects\\a_really_long_directory_name_over_38_one",
                                      "y.txt                 5 01/01/25 12:00:00"}));
  EXPECT_EQ(d.Lines("SPWX.CHG"),
            (std::vector<std::string>{kHead, kRule,
                                      "Files changed in directory C:\\Projects\\a_really_long_directory_name_over_38_two",
                                      " ", "x.txt                20 01/01/25 12:00:00",
                                      "x.txt                25 01/01/25 12:00:00", std::string(22, ' ') + "^"}));
  EXPECT_EQ(d.Lines("SPWX.DEL"), kHeadsOnly);
  EXPECT_EQ(summary[4], "+    1 Files Grown   :           5");
}

// A size beyond the size field: the change, the summary and the space in use are exact.
TEST(FullPathCompare, HugeFileGrownByOneGibibyteIsExact) {
  TrackedDrive d;
  const uint64_t gib = uint64_t{1} << 30;
  d.MakeFile("huge_sparse_file.img", 5 * gib);
  d.Run();
  d.MakeFile("huge_sparse_file.img", 6 * gib);
  const std::vector<std::string> summary = d.Run();
  EXPECT_EQ(d.Lines("SPWX.CHG"),
            (std::vector<std::string>{kHead, kRule, "Files changed in directory C:", " ",
                                      "huge_sparse_5,368,709,1 01/01/25 12:00:00  huge_sparse_file.img  5,368,709,120",
                                      "huge_sparse_6,442,450,9 01/01/25 12:00:00" + std::string(24, ' ') + "6,442,450,944",
                                      std::string(12, ' ') + "^ ^^^ ^^^ ^" + std::string(42, ' ') + "^ ^^^ ^^^ ^^^"}));
  EXPECT_EQ(summary[2], "Prev Space in Use    : 5,368,709,120");
  EXPECT_EQ(summary[4], "+    1 Files Grown   : 1,073,741,824");
  EXPECT_EQ(summary[8], "New  Space in Use    : 6,442,450,944");
}

// Sizes the size field cuts are carried exactly after column 79, behind the full name when
// that is cut too. A change within the cut digits, or one that leaves the field's text
// equal (100,000,000 and 100,000,000,000 both read "100,000,000"), is marked under the
// exact sizes.
TEST(FullPathCompare, CutSizesAreCarriedExactly) {
  TrackedDrive d;
  d.MakeFile("sparse5g.bin", 5368709120);
  d.MakeFile("tenth.bin", 100000000);
  d.MakeFile("gone.bin", 2000000000);
  d.MakeFile("small.bin", 10);
  d.Run();
  d.MakeFile("sparse5g.bin", 5368709121);
  d.MakeFile("tenth.bin", 100000000000);
  fs::remove(d.Host("gone.bin"));
  d.MakeFile("added_huge_file.bin", 3000000000);
  d.MakeFile("small.bin", 11);
  const std::vector<std::string> summary = d.Run();
  const std::string pad(41, ' ');
  EXPECT_EQ(d.Lines("SPWX.ADD"), (std::vector<std::string>{kHead, kRule, " ", "Files added to directory C:",
                                                            "added_huge_f3,000,000,0 01/01/25 12:00:00  "
                                                            "added_huge_file.bin  3,000,000,000"}));
  EXPECT_EQ(d.Lines("SPWX.DEL"), (std::vector<std::string>{kHead, kRule, " ", "Files deleted from directory C:",
                                                            "gone.bin    2,000,000,0 01/01/25 12:00:00  2,000,000,000"}));
  EXPECT_EQ(d.Lines("SPWX.CHG"),
            (std::vector<std::string>{kHead, kRule, "Files changed in directory C:", " ",
                                      "small.bin            10 01/01/25 12:00:00",
                                      "small.bin            11 01/01/25 12:00:00", std::string(22, ' ') + "^",
                                      "sparse5g.bin5,368,709,1 01/01/25 12:00:00  5,368,709,120",
                                      "sparse5g.bin5,368,709,1 01/01/25 12:00:00  5,368,709,121",
                                      pad + "  " + std::string(12, ' ') + "^",
                                      "tenth.bin   100,000,000 01/01/25 12:00:00      100,000,000",
                                      "tenth.bin   100,000,000 01/01/25 12:00:00  100,000,000,000",
                                      pad + "  " + "^^^^^"}));
  EXPECT_EQ(summary[3], "+    1 Files Added   : 3,000,000,000");
  EXPECT_EQ(summary[4], "+    3 Files Grown   : 99,900,000,002");
  EXPECT_EQ(summary[5], "-    1 Files Deleted : 2,000,000,000");
}

// A previous snapshot without a usable companion (emptied, or from before companions):
// the new snapshot's own companion still gives the added lines their full names, exact
// sizes and full directories.
TEST(FullPathCompare, NewCompanionNamesTheAddedFilesWhateverTheOldSide) {
  TrackedDrive d;
  d.Run();
  WriteHostFile(d.DataHost("SPWX.DAT"), "");
  fs::remove(d.DataHost("SPWX.DAL"));
  const std::string dir = "Projects/a_really_long_directory_name_over_38_one";
  d.MakeFile(dir + "/a_long_file_name.txt", 7);
  d.MakeFile("sparse5g.bin", 5368709120);
  const std::vector<std::string> summary = d.Run();
  EXPECT_EQ(d.Lines("SPWX.ADD"),
            (std::vector<std::string>{
                kHead, kRule, " ", "Files added to directory C:", "sparse5g.bin5,368,709,1 01/01/25 12:00:00  5,368,709,120",
                " ", "Files added to directory C:\\Projects\\a_really_long_directory_name_over_38_one",
                "a_long_file_          7 01/01/25 12:00:00  a_long_file_name.txt"}));
  EXPECT_EQ(summary[3], "+    2 Files Added   : 5,368,709,127");
}

// A new snapshot without a usable companion: the previous one's companion still names the
// deleted lines in full, and the changed file's first line.
TEST(FullPathCompare, OldCompanionNamesTheDeletedFilesWhateverTheNewSide) {
  TrackedDrive d;
  d.MakeFile("a_long_deleted_name.bin", 3000000000);
  d.MakeFile("a_long_changed_name.txt", 5);
  d.Run();
  std::vector<SnapshotRecord> now = d.Records("SPWX.DAT");
  ASSERT_EQ(now.size(), 2u);
  MakeFileRecord(DirectoryField("C:\\"), "a_long_changed_name.txt", 6, 0x5A21, 0x6000, now[0]);
  now.pop_back();
  WriteHostFile(d.DataHost("SPWXN.DAT"),
                std::string(reinterpret_cast<const char*>(now.data()), now.size() * kRecordBytes));
  SnapshotState snapshot;
  RunValues run;
  CompareSnapshots(*d.Ctx, snapshot, PreviousValues{}, run);
  const std::string head = "MM/DD/YY HH:MM thru 03/04/26 10:20";
  EXPECT_EQ(d.Lines("SPWXN.DEL"), (std::vector<std::string>{head, kRule, " ", "Files deleted from directory C:",
                                                             "a_long_delet3,000,000,0 01/01/25 12:00:00  "
                                                             "a_long_deleted_name.bin  3,000,000,000"}));
  EXPECT_EQ(d.Lines("SPWXN.CHG"),
            (std::vector<std::string>{head, kRule, "Files changed in directory C:", " ",
                                      "a_long_chang          5 01/01/25 12:00:00  a_long_changed_name.txt",
                                      "a_long_chang          6 01/01/25 12:00:00", std::string(22, ' ') + "^"}));
  EXPECT_EQ(run.DeletedBytes, 3000000000);
}

// The chunked sort keeps records and paths together: many files sharing a key, sorted in
// chunks of three, give the same snapshot and companion as one chunk.
TEST(FullPathCompare, ChunkedSortMovesPathsWithTheirRecords) {
  TrackedDrive small(3), whole;
  for (TrackedDrive* d : {&small, &whole}) {
    for (int i = 0; i < 10; ++i) d->MakeFile("dir/shared_name_" + std::to_string((i * 7) % 10) + ".txt", i);
    d->Run();
  }
  EXPECT_EQ(ReadHostFile(small.DataHost("SPWX.DAT")), ReadHostFile(whole.DataHost("SPWX.DAT")));
  EXPECT_EQ(ReadHostFile(small.DataHost("SPWX.DAL")), ReadHostFile(whole.DataHost("SPWX.DAL")));
  for (const char* gone : {"SPWX.TMP", "SPWX.TML", "SPWX1X.TMP", "SPWX1X.TML", "SPWX2X.TMP", "SPWX2X.TML"}) {
    EXPECT_FALSE(fs::exists(small.DataHost(gone))) << gone;
  }
  small.MakeFile("dir/shared_name_4.txt", 40);
  small.Run();
  EXPECT_EQ(small.Lines("SPWX.CHG")[4], "shared_name_          2 01/01/25 12:00:00  shared_name_4.txt");
  EXPECT_EQ(small.Lines("SPWX.CHG").size(), 7u);
}

// A previous snapshot whose companion is missing, stale or damaged is compared by its
// records alone, as before there were companions: the two names sharing a key then look
// like one file kept and one added. The added line comes from the new snapshot, whose own
// companion names it in full.
TEST(FullPathCompare, UnusableCompanionComparesByTheRecords) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& dat, const std::string& dal);
  };
  const Case cases[] = {
      {"missing", [](const std::string&, const std::string& dal) { fs::remove(dal); }},
      {"empty", [](const std::string&, const std::string& dal) { WriteHostFile(dal, ""); }},
      {"truncated", [](const std::string&, const std::string& dal) {
         Rewrite(dal, [](std::string& b) { b.resize(b.size() / 2); });
       }},
      {"one byte more", [](const std::string&, const std::string& dal) {
         Rewrite(dal, [](std::string& b) { b += 'x'; });
       }},
      {"random bytes", [](const std::string&, const std::string& dal) {
         Rewrite(dal, [](std::string& b) {
           for (size_t i = 16; i + 32 < b.size(); ++i) b[i] = static_cast<char>(i * 131 + 7);
         });
       }},
      {"an entry changed", [](const std::string&, const std::string& dal) {
         Rewrite(dal, [](std::string& b) { b[b.find("samesameprefix_B") + 15] = 'Z'; });
       }},
      {"wrong version", [](const std::string&, const std::string& dal) {
         Rewrite(dal, [](std::string& b) { b[8] = 9; });
       }},
      {"stale: the snapshot changed after it", [](const std::string& dat, const std::string&) {
         Rewrite(dat, [](std::string& b) { b[70] = '9'; });
       }},
      {"stale: a record more", [](const std::string& dat, const std::string&) {
         Rewrite(dat, [](std::string& b) {
           b += b.substr(0, 81);
           b[81 + 4] = 'z';
         });
       }},
  };
  for (const Case& c : cases) {
    TrackedDrive d;
    d.MakeFile("samesameprefix_B.txt", 100);
    d.Run();
    c.spoil(d.DataHost("SPWX.DAT"), d.DataHost("SPWX.DAL"));
    d.MakeFile("samesameprefix_A.txt", 100);
    d.Run();
    const std::vector<std::string> add = d.Lines("SPWX.ADD");
    ASSERT_EQ(add.size(), 5u) << c.name;
    EXPECT_EQ(add[4], "samesamepref        100 01/01/25 12:00:00  samesameprefix_B.txt") << c.name;
    // The new snapshot has its own sound companion again.
    d.Run();
    EXPECT_EQ(d.Lines("SPWX.ADD"), kHeadsOnly) << c.name;
  }
}

}  // namespace
}  // namespace spw::test
