#include "tests/browser/browser_fixture.h"

#include "tests/support/golden_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos/code_page.h"
#include "platform/dos/dos_file.h"
#include "tests/support/attr_hex.h"
#include "tree/build_progress.h"
#include "tree/tree_builder.h"
#include "tree/tree_map_file.h"

namespace fs = std::filesystem;

namespace spw::test {

TreeRecord MakeRecord(const std::string& name, const std::string& path, int64_t own, const std::string& cum,
                      uint8_t attr, int64_t files, int64_t dirs) {
  TreeRecord r;
  r.Name = name;
  r.Path = path;
  r.OwnSize = own;
  r.CumSizeText = cum;
  r.AttrChar = std::string(1, static_cast<char>(attr));
  r.FileCount = files;
  r.BranchDirCount = dirs;
  return r;
}

CommandOutcome RecordingCommands::Run(TreeCommand command, const CommandInput& input) {
  Runs.emplace_back(command, input.Directory ? input.Directory->Facts.DosPath : std::string());
  switch (command) {
    case TreeCommand::PieAllDirectories:
    case TreeCommand::PieFirstLevel:
    case TreeCommand::PieBranch: Charts.push_back(command); return {};
    case TreeCommand::PrintReport: ++Prints; return {};
    case TreeCommand::DrillDown: break;
  }
  DrillDirs.push_back(input.Directory->Facts.DosPath);
  LastDrillColors = input.DrillColors;
  if (OnDrill) OnDrill(input);
  if (Launch.empty()) return {};
  return CommandOutcome{Launch, {}};
}

BrowserFixture::BrowserFixture(bool mouse, uint64_t size, uint64_t free)
    : HeadlessStack({.Now = {2024, 3, 5, 10, 20, 30}, .Mouse = mouse, .Env = {{"SPW_SIZES", "apparent"}}}),
      size_(size),
      free_(free) {
  Backend.PaceInput();
  MakeDir("SPWK");
  Mount();
}

void BrowserFixture::Mount(const std::vector<char>& extraDrives) {
  std::vector<DriveEntry> table{Entry('C', size_, free_)};
  for (char letter : extraDrives) table.push_back(Entry(letter, size_, free_));
  HeadlessStack::Mount(std::move(table));
}

void BrowserFixture::WriteRawTreeMap(const std::string& bytes) {
  DosFile f;
  ASSERT_EQ(f.Create(*Drives, Time, "C:\\SPWK\\SPW32.TRE"), 0);
  ASSERT_EQ(f.Write(bytes.data(), bytes.size()), 0);
  ASSERT_EQ(f.Close(), 0);
}

void BrowserFixture::BuildTreeMapOfDrive() {
  TreeMapFile tree(*Sys);
  tree.SetName(DataDirTreeMapName('C'));
  NullBuildProgress quiet;
  BuildTreeMap(*Sys, tree, BuildOptions{.Measure = SizeMeasure::Length}, quiet);
  tree.Close();
}

void BrowserFixture::WriteTreeMap(const std::vector<TreeRecord>& records) {
  std::string bytes;
  for (const TreeRecord& r : records) {
    TreeRecordBytes b;
    EncodeTreeRecord(r, b);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  WriteRawTreeMap(bytes);
}

std::vector<TreeRecord> BrowserFixture::FixtureTree() {
  for (const char* d : {"DOS/BIN", "Games/ch\x01ss", "UTIL"}) MakeDir(d);
  const std::string blank(12, ' ');
  return {
      MakeRecord("\\ (ROOT)", "C:\\", 12345, "   1,013,851", 0x20, 3, 7),
      MakeRecord("\xC3\xC4" "DOS", "C:\\DOS", 1000000, blank, 0x10, 12, 2),
      MakeRecord("\xB3 \xC0\xC4" "BIN", "C:\\DOS\\BIN", 0, blank, 0x32, 0, 1),
      MakeRecord("\xC3\xC4" "Games", "C:\\Games", 0, "         250", 0x12, 0, 2),
      MakeRecord("\xB3 \xC0\xC4" "ch\x01ss", "C:\\Games\\ch\x01ss", 250, blank, 0x10, 1, 1),
      MakeRecord("\xC3\xC4" "SPWK", "C:\\SPWK", 1256, blank, 0x10, 1, 1),
      MakeRecord("\xC0\xC4" "UTIL", "C:\\UTIL", 0, blank, 0x99, 0, 1),
  };
}

std::string BrowserFixture::ScreenText() const {
  std::string out;
  for (int row = 1; row <= 25; ++row) out += Utf8From437(Con.Screen().RowText(row)) + "\n";
  return out;
}

std::string BrowserFixture::ScreenAttrs() const {
  std::string out;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= Con.Screen().Columns(); ++col) {
      AppendAttrHex(out, Con.Screen().CellAt(col, row).Attr);
    }
    out += "\n";
  }
  return out;
}

void ExpectGolden(const std::string& name, const std::string& text) { ExpectGoldenFile("browser", name, text); }

}  // namespace spw::test
