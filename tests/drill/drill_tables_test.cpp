// The extension and file tables: the key rule, the sorts and the list lines.
#include <gtest/gtest.h>

#include "drill/extension_table.h"
#include "drill/file_table.h"

namespace spw::test {
namespace {

std::vector<std::string> Keys(const ExtensionTable& t) {
  std::vector<std::string> keys;
  for (const ExtensionSlot& s : t.Slots()) keys.push_back(KeyText(s.Key));
  return keys;
}

TEST(ExtensionTableTest, KeyRule) {
  struct Case {
    const char *Name, *Key;
  } cases[] = {{"A.C", ".C  "}, {"A.COM", ".COM"}, {"README", ".___"}, {"data.json", ".jso"},
               {"FOO.", ".   "}, {"a.b.txt", ".txt"}, {".bashrc", ".bas"}};
  for (const Case& c : cases) EXPECT_EQ(KeyText(ExtensionKeyOf(c.Name)), c.Key) << c.Name;
}

TEST(ExtensionTableTest, SortsAreAscendingAndStable) {
  ExtensionTable t;
  // Met in this order: .COM (2 entries, 10 bytes), .___ (1, 500), .C (2, 7), .TXT (1, 10).
  for (auto [name, size] : std::vector<std::pair<const char*, uint64_t>>{
           {"X.COM", 4}, {"README", 500}, {"A.C", 3}, {"Y.COM", 6}, {"B.C", 4}, {"N.TXT", 10}})
    t.Add(name, size);
  t.Sort(ExtensionSortKey::Extension);
  EXPECT_EQ(Keys(t), (std::vector<std::string>{".C  ", ".COM", ".TXT", ".___"}));
  t.Sort(ExtensionSortKey::Size);  // 7, 10, 10, 500: .COM stays before .TXT
  EXPECT_EQ(Keys(t), (std::vector<std::string>{".C  ", ".COM", ".TXT", ".___"}));
  t.Sort(ExtensionSortKey::Count);  // equal counts keep the size order
  EXPECT_EQ(Keys(t), (std::vector<std::string>{".TXT", ".___", ".C  ", ".COM"}));
  EXPECT_EQ(t.Slot(3).Count, 2);
  EXPECT_EQ(t.Slot(3).Size, 7u);
}

TEST(ExtensionTableTest, TheFourHundredAndFirstKeyIsDropped) {
  ExtensionTable t;
  for (int i = 0; i < 401; ++i) t.Add("F." + std::to_string(100 + i), 1);
  EXPECT_EQ(t.Count(), 400);
  t.Add("G.100", 5);  // a known key still counts
  EXPECT_EQ(t.Slot(1).Count, 2);
  EXPECT_EQ(t.Slot(1).Size, 6u);
}

TEST(ExtensionTableTest, Lines) {
  EXPECT_EQ(ExtensionLine({ExtensionKeyOf("A.C"), 2, 9013}), " .C     2       9,013       ");
  // Wider numbers shift what follows; the line is cut to 40.
  EXPECT_EQ(ExtensionLine({ExtensionKeyOf("A.EXE"), 12345, 123456789012ULL}),
            " .EXE 12,345 123,456,789,012       ");
}

TEST(FileTableTest, EntriesKeepTheirWholeNames) {
  const FileEntry e = MakeFileEntry("a very long file name.txt", "a very long file name.txt", 15000000, 0x20);
  EXPECT_EQ(e.Text, "a very long f 15,000,000      ");
  EXPECT_EQ(e.Text.size(), 30u);
  FileTable t;
  t.Add(e);
  EXPECT_EQ(FileLines(t)[0], " a very long f 15,000,000" + std::string(15, ' '));
}

TEST(FileTableTest, SortByWholeNameAndBySize) {
  FileTable t;
  for (auto [name, size] : std::vector<std::pair<const char*, uint64_t>>{{"FOO.C", 9000000},
                                                                         {"report of 2024 part 2", 15000000},
                                                                         {"FOO", 1},
                                                                         {"report of 2024 part 1", 20}})
    t.Add(MakeFileEntry(name, name, size, 0x20));
  t.Sort(FileSortKey::Name);
  std::vector<std::string> names;
  for (int i = 1; i <= t.Count(); ++i) names.push_back(t.Entry(i).HostName);
  // FOO before FOO.C; the two long names, alike in their first 13 characters, by the rest.
  EXPECT_EQ(names, (std::vector<std::string>{"FOO", "FOO.C", "report of 2024 part 1", "report of 2024 part 2"}));
  t.Sort(FileSortKey::Size);
  EXPECT_EQ(t.Entry(3).Size, 9000000u);
  EXPECT_EQ(t.Entry(4).Size, 15000000u);
  for (int i = 0; i < 400; ++i) t.Add(MakeFileEntry("x", "x", 0, 0x20));
  EXPECT_EQ(t.Count(), 400);
}

}  // namespace
}  // namespace spw::test
