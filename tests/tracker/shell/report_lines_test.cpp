#include "tracker/shell/report_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tracker/engine/engine_fixture.h"

namespace spw::test {
namespace {

std::vector<std::string> LinesOf(const ReportLines& r) {
  std::vector<std::string> out;
  for (size_t i = 0; i < r.Count(); ++i) out.emplace_back(r.Line(i));
  return out;
}

TEST(ReportLinesTest, SplitsAtEveryLineEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    size_t longest;
  };
  const std::vector<Case> cases = {
      {"empty file", "", {}, 0},
      {"CR LF", "ab\r\ncde\r\n", {"ab", "cde"}, 3},
      {"LF", "ab\ncde\n", {"ab", "cde"}, 3},
      {"lone CR", "ab\rcde", {"ab", "cde"}, 3},
      {"last line without end", "ab\r\nlonger", {"ab", "longer"}, 6},
      {"empty lines", "\r\n\n\r\r\nx", {"", "", "", "", "x"}, 1},
      {"LF then CR", "a\n\rb", {"a", "", "b"}, 1},
      {"control codes kept", std::string("\x00\x07\x1b[2J\x1a\xff", 9) + "\r\n",
       {std::string("\x00\x07\x1b[2J\x1a\xff", 9)}, 9},
  };
  for (const Case& c : cases) {
    EngineFixture fx;
    fx.WriteHost("SPWK/SPWX.ADD", c.bytes);
    ReportLines r;
    ASSERT_EQ(r.Load(*fx.Drives, fx.Time, "\\SPWK\\SPWX.ADD"), 0) << c.name;
    EXPECT_EQ(LinesOf(r), c.lines) << c.name;
    EXPECT_EQ(r.LongestLength(), c.longest) << c.name;
    EXPECT_TRUE(r.Notice().empty()) << c.name;
  }
}

TEST(ReportLinesTest, MissingOrUnopenableFileGivesItsErrorAndNoLines) {
  EngineFixture fx;
  fx.MakeDir("SPWK/ADIR");
  ReportLines r;
  EXPECT_EQ(r.Load(*fx.Drives, fx.Time, "\\SPWK\\SPWX.ADD"), 2);
  EXPECT_EQ(r.Count(), 0u);
  EXPECT_EQ(r.Load(*fx.Drives, fx.Time, "\\SPWK\\ADIR"), 5);
  EXPECT_EQ(r.Count(), 0u);
}

TEST(ReportLinesTest, FileLongerThanTheCapEndsWithTheNotice) {
  EngineFixture fx;
  fx.WriteHost("SPWK/EXACT", "12\r\n3456");   // 8 bytes: fits a cap of 8
  fx.WriteHost("SPWK/LONGER", "12\r\n34567");  // 9 bytes
  ReportLines exact;
  ASSERT_EQ(exact.Load(*fx.Drives, fx.Time, "\\SPWK\\EXACT", 8), 0);
  EXPECT_EQ(LinesOf(exact), (std::vector<std::string>{"12", "3456"}));

  ReportLines cut;
  ASSERT_EQ(cut.Load(*fx.Drives, fx.Time, "\\SPWK\\LONGER", 8), 0);
  EXPECT_EQ(LinesOf(cut), (std::vector<std::string>{"12", "3456", CutNotice(8)}));
  EXPECT_EQ(cut.FileLineCount(), 2u);
  EXPECT_EQ(cut.LongestLength(), CutNotice(8).size());
  EXPECT_EQ(cut.Bytes(), 8u);
}

}  // namespace
}  // namespace spw::test
