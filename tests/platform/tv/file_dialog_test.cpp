#include <gtest/gtest.h>

#include "platform/tv/commands.h"
#include "platform/tv/file_dialog.h"
#include "platform/tv/file_list.h"
#include "platform/tv/input_line.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::tv {
namespace {

// C: holds A.TXT, B.DAT, README.TXT and SUB (with INNER.TXT). The dialog (49 x 19) is
// centred on the desktop: screen column 15, row 3; its list starts at (18, 9).
struct FileFixture : test::TvFixture {
  FileFixture() {
    Volume.MakeFile("A.TXT", 10);
    Volume.MakeFile("B.DAT", 2000);
    Volume.MakeFile("README.TXT", 5);
    Volume.MakeDir("SUB");
    Volume.MakeFile("SUB/INNER.TXT", 1);
  }
  std::vector<std::string> Names(FileDialog& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.List().Range; ++i) out.push_back(d.List().GetText(i, 20));
    return out;
  }
};

TEST(FileDialog, ListsFilesThenDirectories) {
  FileFixture f;
  FileDialog d(*f.Drives, "*.*", "Open a File", "~N~ame", 100);
  f.RunView(d);
  EXPECT_EQ(f.Names(d), (std::vector<std::string>{"A.TXT", "B.DAT", "README.TXT", "SUB\\"}));
  EXPECT_EQ(d.NameLine().Data, "*.*");
  EXPECT_EQ(f.Cells(15 + 18, 3, 13), " Open a File ");
  EXPECT_EQ(f.Cells(17, 5, 5), " Name") << "the label above the name line";
  EXPECT_EQ(f.Cells(19, 9, 6), "A.TXT ");
  EXPECT_EQ(f.Cells(19, 12, 4), "SUB\\");
  EXPECT_EQ(f.Cells(17, 19, 7), "C:\\*.* ") << "the information pane";
  EXPECT_EQ(f.Cells(17, 20, 5), "A.TXT");
  EXPECT_EQ(f.Cells(53, 6, 4), "Open");
}

TEST(FileDialog, Choices) {
  struct Case {
    const char* Name;
    std::function<void(test::TvFixture&)> Input;
    int Ended;
    std::string FileName;
    std::vector<std::string> Listed;
  };
  const std::vector<std::string> root = {"A.TXT", "B.DAT", "README.TXT", "SUB\\"};
  const std::vector<Case> cases = {
      {"a typed name", [](auto& f) { f.Text("B.DAT\r"); }, cm::kFileOpen, "C:\\B.DAT", root},
      {"a wildcard changes the list", [](auto& f) { f.Text("*.TXT\r"); }, -1, "", {"A.TXT", "README.TXT", "SUB\\"}},
      {"a directory is entered", [](auto& f) { f.Text("SUB\r"); }, -1, "", {"INNER.TXT", "..\\"}},
      {"then a file in it", [](auto& f) { f.Text("SUB\rINNER.TXT\r"); }, cm::kFileOpen, "C:\\SUB\\INNER.TXT", {"INNER.TXT", "..\\"}},
      {"the list puts its name in the line", [](auto& f) { f.Keys({kb::kTab, kb::kDown, kb::kEnter}); }, cm::kFileOpen, "C:\\B.DAT", root},
      {"a directory from the list, then .. back", [](auto& f) { f.Keys({kb::kTab, kb::kDown, kb::kDown, kb::kDown, kb::kEnter, kb::kDown, kb::kEnter}); }, -1, "", root},
      {"a double click on a file", [](auto& f) { f.Click(20, 11); f.Click(20, 11); }, cm::kFileOpen, "C:\\README.TXT", root},
      {"Cancel", [](auto& f) { f.Click(54, 9); }, cm::kCancel, "", root},
      {"Esc", [](auto& f) { f.Key(kb::kEsc); }, cm::kCancel, "", root},
  };
  for (const Case& c : cases) {
    FileFixture f;
    f.ClickGap = 0;
    FileDialog d(*f.Drives, "*.*", "Open a File", "~N~ame", 100);
    c.Input(f);
    EXPECT_EQ(f.RunView(d), c.Ended) << c.Name;
    if (!c.FileName.empty()) {
      EXPECT_EQ(d.FileName(), c.FileName) << c.Name;
    }
    EXPECT_EQ(f.Names(d), c.Listed) << c.Name;
  }
}

TEST(FileDialog, AWildcardWithAPathListsThatDirectory) {
  FileFixture f;
  f.Volume.MakeDir("SPWK");
  f.Volume.MakeFile("SPWK/SPWX.SUM", 9);
  f.Drives->LookForDataFolders();  // the folder made is the data folder
  FileDialog sub(*f.Drives, "\\SUB\\*.TXT", "Open", "~N~ame", 100);
  EXPECT_EQ(sub.Directory(), "C:\\SUB\\");
  EXPECT_EQ(f.Names(sub), (std::vector<std::string>{"INNER.TXT", "..\\"}));
  f.Text("INNER.TXT\r");
  EXPECT_EQ(f.RunView(sub), cm::kFileOpen);
  EXPECT_EQ(sub.FileName(), "C:\\SUB\\INNER.TXT");
  FileDialog data(*f.Drives, "\\SPWK\\*.*", "Open", "~N~ame", 100);
  EXPECT_EQ(f.Names(data), (std::vector<std::string>{"SPWX.SUM", "..\\"})) << "the data directory";
}

TEST(FileDialog, AnUnreadableDirectoryListsNothing) {
  FileFixture f;
  FileDialog d(*f.Drives, "*.*", "Open", "~N~ame", 100, "C:\\MISSING");
  f.RunView(d);
  EXPECT_TRUE(f.Names(d).empty());
  EXPECT_EQ(f.Cells(19, 9, 7), "<empty>");
}

}  // namespace
}  // namespace spw::tv
