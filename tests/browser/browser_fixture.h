#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browser/tree_commands.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"
#include "tests/support/headless_stack.h"
#include "tests/support/temp_drive.h"
#include "tree/tree_record.h"
#include "tree/tree_records.h"

namespace spw::test {

// Records held in memory (the search, the placement and the scroll arithmetic on trees
// of any size without a file).
class VectorRecords : public TreeRecords {
 public:
  std::vector<TreeRecord> Items;
  std::vector<DirectoryFacts> Facts;  // when given, the exact facts of Items
  int64_t Count() const override { return static_cast<int64_t>(Items.size()); }
  void Read(int64_t n, TreeRecord& rec, DirectoryFacts& facts) override {
    rec = Items.at(static_cast<size_t>(n));
    facts = Facts.empty() ? FactsOfRecord(rec) : Facts.at(static_cast<size_t>(n));
    ++Reads;
  }
  long Reads = 0;
};

// A record of the fixture trees.
TreeRecord MakeRecord(const std::string& name, const std::string& path, int64_t own, const std::string& cum,
                      uint8_t attr, int64_t files, int64_t dirs);

// The stand-in for the drill-down, chart and report screens: records the calls and lets a
// test look at the screen when the drill-down opens.
class RecordingCommands : public TreeCommands {
 public:
  CommandOutcome Run(TreeCommand command, const CommandInput& input) override;

  // Every command in order with the DOS path of the directory it was given ("" for none).
  std::vector<std::pair<TreeCommand, std::string>> Runs;
  std::vector<TreeCommand> Charts;      // the pie commands, in order
  std::vector<std::string> DrillDirs;   // the DOS path of each drilled directory
  std::array<int, 4> LastDrillColors{};
  int Prints = 0;
  std::string Launch;                                   // program the drill-down chooses, if any
  std::function<void(const CommandInput&)> OnDrill;     // e.g. to capture the screen
};

// A temporary drive C: (a temp folder, fixed disk figures), a headless console with a
// mouse, a fixed clock and a map environment.
class BrowserFixture : public TempDrive, public HeadlessStack<> {
 public:
  explicit BrowserFixture(bool mouse = true, uint64_t size = 2'000'000, uint64_t free = 500'000);

  // Writes the tree-map file C:\SPWK\SPW32.TRE from records (stamped with the clock).
  void WriteTreeMap(const std::vector<TreeRecord>& records);
  void WriteRawTreeMap(const std::string& bytes);
  // Builds drive C's tree-map in the data folder from its folders, as a rebuild does,
  // with sizes as file lengths.
  void BuildTreeMapOfDrive();
  // The fixture drive's tree: root, DOS, BIN, Games, a name with a control character,
  // SPWK, UTIL with a bad attribute byte. Its folders exist on the drive.
  std::vector<TreeRecord> FixtureTree();
  // Both drive C and the extra drives given (each a folder of its own).
  void Mount(const std::vector<char>& extraDrives = {});

  // The screen as text: one line of UTF-8 characters per row.
  std::string ScreenText() const;
  // The attributes as two hex digits per cell, one line per row.
  std::string ScreenAttrs() const;
  std::string Row(int row) const { return Con.Screen().RowText(row); }
  uint8_t Attr(int col, int row) const { return Con.Screen().CellAt(col, row).Attr; }

  // The console is paced: input comes at a person's pace (PaceInput). Maps are built of
  // file lengths (SPW_SIZES=apparent), so the figures are the sizes the test's files were
  // made with; a test of disk usage sets SPW_SIZES itself.
  RecordingCommands Commands;

 private:
  uint64_t size_, free_;
};

// Compares text with the golden file tests/fixtures/browser/<name>; with
// SPW_UPDATE_GOLDEN set, writes the file instead.
void ExpectGolden(const std::string& name, const std::string& text);

}  // namespace spw::test
