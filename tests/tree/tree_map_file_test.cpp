#include <gtest/gtest.h>

#include "tests/tree/tree_fixture.h"

namespace spw {
namespace {

using test::TreeFixture;

TEST(InBranch, Table) {
  struct Case {
    const char* a;
    const char* b;
    bool in;
  } cases[] = {
      {"C:\\", "C:\\ANY\\PATH", true},   {"C:\\", "C:\\", true},
      {"C:\\DOS", "C:\\DOS", true},       {"C:\\DOS", "C:\\DOS\\BIN", true},
      {"C:\\DOS", "C:\\DOSAPPS", false},  {"C:\\DOS", "C:\\UTIL", false},
      {"C:\\DOS\\BIN", "C:\\DOS", false}, {"C:\\DOS", "C:\\DOS\\", true},
  };
  for (const Case& c : cases) EXPECT_EQ(InBranch(c.a, c.b), c.in) << c.a << " / " << c.b;
  EXPECT_EQ(PathDepth("C:\\"), 1);
  EXPECT_EQ(PathDepth("C:\\DOS"), 1);
  EXPECT_EQ(PathDepth("C:\\DOS\\BIN"), 2);
  EXPECT_EQ(LastComponent("C:\\DOS\\BIN"), "BIN");
  EXPECT_EQ(BranchText(5, 5), std::string(12, ' '));
  EXPECT_EQ(BranchText(1234, 5), "       1,234");
  EXPECT_EQ(BranchText(5'000'000'000'000, 5), "999,999,999,999");
  EXPECT_EQ(BranchText(3'000'000'000, 3'000'000'000), "3,000,000,000");  // own size stored as 2,147,483,647
  EXPECT_EQ(BranchText(2'147'483'647, 2'147'483'647), std::string(12, ' '));
}

TreeRecord Rec(const std::string& path, int64_t own) {
  TreeRecord r;
  r.Path = path;
  r.Name = LastComponent(path);
  r.OwnSize = own;
  return r;
}

std::string Encode(const std::vector<TreeRecord>& recs) {
  std::string bytes;
  for (const TreeRecord& r : recs) {
    TreeRecordBytes b;
    EncodeTreeRecord(r, b);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

class TreeMapFileTest : public ::testing::Test {
 protected:
  void Open(const std::string& bytes) {
    fx.WriteHost("SPW32.TRE", bytes);
    tree.SetName("C:\\SPW32.TRE");
    ASSERT_EQ(tree.Open(), 0);
  }
  TreeFixture fx;
  TreeMapFile tree{*fx.Sys};
};

TEST_F(TreeMapFileTest, BranchTotalsRelativeNamesAndTopLevel) {
  Open(Encode({Rec("C:\\", 10), Rec("C:\\DOS", 100), Rec("C:\\DOS\\BIN", 1000), Rec("C:\\DOSAPPS", 7),
               Rec("C:\\UTIL", 3), Rec("C:\\UTIL\\ZIP", 3)}));
  ASSERT_EQ(tree.RecordCount(), 6);
  struct Case {
    int64_t n;
    int64_t total, count;
    std::string text;
  } cases[] = {{0, 1123, 6, "       1,123"},
               {1, 1100, 2, "       1,100"},
               {2, 1000, 1, std::string(12, ' ')},
               {3, 7, 1, std::string(12, ' ')},
               {4, 6, 2, "           6"}};
  for (const Case& c : cases) {
    TreeRecord ref;
    tree.ReadTreeRecord(c.n, ref);
    int64_t total = 0, count = 0;
    EXPECT_EQ(tree.BranchTotal(c.n, ref, total, count), c.text) << c.n;
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(tree.LastBranch().Total, c.total);
  }
  EXPECT_EQ(tree.RelativeDirName(0), "(ROOT)");
  EXPECT_EQ(tree.RelativeDirName(5), "UTIL\\ZIP");
  EXPECT_TRUE(tree.IsTopLevel(0));
  EXPECT_TRUE(tree.IsTopLevel(1));
  EXPECT_FALSE(tree.IsTopLevel(2));
}

TEST_F(TreeMapFileTest, BranchOfACutPathEndsAtItsStoredCount) {
  const std::string longName(70, 'X');
  std::vector<TreeRecord> recs = {Rec("C:\\", 1), Rec("C:\\" + longName, 10), Rec("C:\\" + longName + "\\SUB", 20),
                                  Rec("C:\\" + longName + "Y", 300)};  // the last three stored alike
  recs[1].BranchDirCount = 2;
  Open(Encode(recs));
  TreeRecord ref;
  tree.ReadTreeRecord(1, ref);
  int64_t total = 0, count = 0;
  EXPECT_EQ(tree.BranchTotal(1, ref, total, count), "          30");
  EXPECT_EQ(count, 2);
  for (int64_t unknown : {0, 32'767}) {  // no count, or a saturated one: the paths decide
    ref.BranchDirCount = unknown;
    tree.BranchTotal(1, ref, total, count);
    EXPECT_EQ(count, 3);
  }
}

TEST_F(TreeMapFileTest, CorruptFileCountsWholeRecordsAndNeverReadsPastThem) {
  std::string bytes = Encode({Rec("C:\\", 1), Rec("C:\\A", 2)});
  bytes[64] = static_cast<char>(0xEE);  // path length above its capacity
  bytes += std::string(100, '\x7F');   // a partial record
  Open(bytes);
  EXPECT_EQ(tree.RecordCount(), 2);
  TreeRecord rec;
  tree.Seek(0);
  int read = 0;
  while (tree.ReadNext(rec)) ++read;
  EXPECT_EQ(read, 2);
  tree.ReadTreeRecord(0, rec);
  EXPECT_EQ(rec.Path.size(), 66u);
}

TEST_F(TreeMapFileTest, RelativeDirNamePastTheEndIsAFatalReadError) {
  Open(Encode({Rec("C:\\", 1)}));
  try {
    tree.RelativeDirName(9);
    FAIL();
  } catch (const TreeMapFailure& e) {
    const FatalMessage want{FatalCause::RecordIo, {"fatal io error on read- err no 100 rec no 9"}};
    EXPECT_EQ(e.Message, want);
  }
}

TEST_F(TreeMapFileTest, ReportFatalIoMessage) {
  EXPECT_NO_THROW(ReportFatalIo(0, 3, "seek"));  // code 0 does nothing
  try {
    ReportFatalIo(100, 7, "read");
    FAIL();
  } catch (const TreeMapFailure& e) {
    EXPECT_EQ(e.ExitCode, 0);
    const FatalMessage want{FatalCause::RecordIo, {"fatal io error on read- err no 100 rec no 7"}};
    EXPECT_EQ(e.Message, want);
  }
}

}  // namespace
}  // namespace spw
