// Names in every script through the name fields: the tree screen's 20 columns, the file
// window's 13, and the screen cells they are written into.
#include "platform/dos/display_text.h"

#include <gtest/gtest.h>

#include <string>

#include "drill/file_table.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "tree/directory_facts.h"
#include "tree/tree_record.h"
#include "tree/tree_row_text.h"

namespace spw {
namespace {

struct NameCase {
  const char* Script;
  std::string Host;         // the host's name (UTF-8, or not)
  std::string TreeField;    // the tree screen's name part: 20 columns, prefix included
  std::string FileField;    // the file window's name part: 13 columns
  size_t HostColumns;       // display columns of the whole name
};

const NameCase kNames[] = {
    {"Latin", "Readme.txt", "├─Readme.txt", "Readme.txt", 10},
    {"Cyrillic", "документы", "├─документы", "документы", 9},
    {"Cyrillic, long", "отчёт-за-первый-квартал.pdf", "├─отчёт-за-первый-кв", "отчёт-за-перв", 27},
    {"CJK wide", "日本語", "├─日本語", "日本語", 6},
    {"CJK wide, cut between characters", "長い名前の日本語ディレクトリ", "├─長い名前の日本語デ", "長い名前の日", 28},
    {"combining mark", "Cafe\xCC\x81", "├─Cafe\xCC\x81", "Cafe\xCC\x81", 4},
    {"invalid UTF-8", "bad\xFFname", "├─bad\uFFFDname", "bad\uFFFDname", 8},
    {"control bytes", "ctl\x01x\x1B", "├─ctl\u263Ax\u2190", "ctl\u263Ax\u2190", 6},
    {"C1 control", "c1\xC2\x9B", "├─c1\uFFFD", "c1\uFFFD", 3},
};

// The tree screen's row of a first-level directory of that host name (from the companion).
std::string TreeRowOf(const std::string& host) {
  TreeRecord rec;
  rec.Name = "\xC3\xC4" + host;
  rec.AttrChar = "\x10";
  DirectoryFacts facts;
  facts.Exact = true;
  facts.Depth = 1;
  facts.LaterSibling = true;
  facts.HostPath = host;
  facts.Name = host;
  return TreeRowUtf8(rec, facts, 1000, 74);
}

TEST(NameFields, EveryScriptInDisplayColumns) {
  const size_t latinRow = DisplayColumns(TreeRowOf("Readme.txt"));
  for (const NameCase& c : kNames) {
    EXPECT_EQ(DisplayColumns(c.Host), c.HostColumns) << c.Script;
    const std::string row = TreeRowOf(c.Host);
    EXPECT_EQ(CutToColumns(row, 21), " " + FitToColumns(c.TreeField, 20)) << c.Script;
    EXPECT_EQ(DisplayColumns(row), latinRow) << c.Script << ": the figures stay in their columns";
    const FileEntry entry = MakeFileEntry("X", c.Host, 5, 0x20);
    EXPECT_EQ(CutToColumns(entry.Shown, 13), FitToColumns(c.FileField, 13)) << c.Script;
    EXPECT_EQ(DisplayColumns(entry.Shown), kFileEntryWidth) << c.Script << ": a field never overflows";
  }
}

TEST(NameFields, CellsOfNamesInEveryScript) {
  HeadlessBackend backend;
  Console con(backend);
  TextScreen& screen = con.Screen();
  screen.WriteAttrUtf8(1, 1, "日本x\xCC\x81\xFF", 80, 7, 0);
  EXPECT_EQ(screen.CharCellAt(1, 1).Ch, U'日');
  EXPECT_EQ(screen.CharCellAt(2, 1).Ch, kWideRight);
  EXPECT_EQ(screen.CharCellAt(5, 1).Ch, U'x');
  EXPECT_EQ(screen.CharCellAt(5, 1).Marks[0], U'\u0301');
  EXPECT_EQ(screen.CharCellAt(6, 1).Ch, kReplacementGlyph);
  EXPECT_EQ(screen.RowUtf8(1).substr(0, 12), "日本x\xCC\x81\uFFFD");
  EXPECT_EQ(screen.RowText(1).substr(0, 7), "?????? ") << "one '?' per column";
  // A wide character that does not fit whole is left out; writing over half of one blanks both.
  screen.WriteAttrUtf8(1, 2, "ab日", 3, 7, 0);
  EXPECT_EQ(screen.RowUtf8(2).substr(0, 4), "ab  ");
  screen.WriteAttrText(2, 1, "z", 1, 7, 0);
  EXPECT_EQ(screen.RowUtf8(1).substr(0, 5), " z本");
  // Running text wraps a wide character whole onto the next line.
  screen.SetWindow(1, 5, 5, 6);
  screen.WriteUtf8("abcd日");
  EXPECT_EQ(screen.RowUtf8(5).substr(0, 5), "abcd ");
  EXPECT_EQ(screen.RowUtf8(6).substr(0, 3), "日");
}

TEST(NameFields, SearchFoldsCaseAndAccentsInAnyScript) {
  struct Case {
    const char *Typed, *Name;
    bool Matches;
  } cases[] = {
      {"u", "Überlänge", true},  {"ÜBER", "überlänge", true}, {"д", "Документы", true},
      {"ДОК", "документы", true}, {"日本", "日本語", true},     {"cafe", "Cafe\xCC\x81", true},
      {"x", "Überlänge", false},  {"док", "отчёт", false},
  };
  for (const Case& c : cases) {
    const std::u32string typed = FoldedForSearch(c.Typed), name = FoldedForSearch(c.Name);
    EXPECT_EQ(name.compare(0, typed.size(), typed) == 0, c.Matches) << c.Typed << " / " << c.Name;
  }
}

}  // namespace
}  // namespace spw
