// The chart commands from the tree screen, headless: the pie and the bar graph as saved
// frames against golden images, keys and clicks, the failures, and the text screen after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "browser/spwk_program.h"
#include "tree/tree_builder.h"
#include "charts/chart_command.h"
#include "charts/chart_input.h"
#include "charts/chart_records.h"
#include "charts/chart_table.h"
#include "platform/console/pc_keys.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_presenter.h"
#include "tests/browser/browser_fixture.h"
#include "tests/platform/graphics/png_reader.h"
#include "tests/support/temp_dir.h"
#include "tree/open_tree.h"
#include "tree/tree_map_file.h"

namespace spw::test {
namespace fs = std::filesystem;
namespace {

constexpr uint8_t kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F;

// Compares a saved frame with tests/fixtures/charts/<name> pixel by pixel (palette included);
// with SPW_UPDATE_GOLDEN set, stores the frame as the golden image instead.
void ExpectGoldenImage(const std::string& name, const std::string& framePath) {
  const fs::path golden = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "charts" / name;
  if (std::getenv("SPW_UPDATE_GOLDEN") != nullptr) {
    fs::copy_file(framePath, golden, fs::copy_options::overwrite_existing);
    return;
  }
  PngImage want, got;
  ASSERT_TRUE(ReadPng(golden.string(), want)) << "missing golden image " << golden;
  ASSERT_TRUE(ReadPng(framePath, got)) << framePath;
  ASSERT_EQ(got.Width, want.Width) << name;
  ASSERT_EQ(got.Height, want.Height) << name;
  EXPECT_EQ(got.Colors, want.Colors) << name;
  long differing = 0;
  std::string first;
  for (int y = 0; y < got.Height; ++y) {
    for (int x = 0; x < got.Width; ++x) {
      if (got.At(x, y) == want.At(x, y)) continue;
      if (differing++ == 0)
        first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got.At(x, y)) + " instead of " +
                std::to_string(want.At(x, y));
    }
  }
  EXPECT_EQ(differing, 0) << name << " differs in " << differing << " pixels, first at " << first;
}

// The chart commands as the program has them, frames saved as PNGs; the text screen as it
// was just before and just after each chart.
class ChartRun : public TreeCommands {
 public:
  ChartRun(Graphics& g, BrowserFixture& fx) : graphics_(g), fx_(fx) {}
  CommandOutcome Run(TreeCommand command, const CommandInput& input) override {
    const ChartMode mode = command == TreeCommand::PieFirstLevel ? ChartMode::FirstLevel
                           : command == TreeCommand::PieBranch   ? ChartMode::Branch
                                                                 : ChartMode::AllDirectories;
    Before.push_back(fx_.ScreenText() + fx_.ScreenAttrs());
    RunPieChart(fx_.Con, graphics_, input.Tree, input.Directory->Record, mode);
    After.push_back(fx_.ScreenText() + fx_.ScreenAttrs());
    return {};
  }
  std::vector<std::string> Before, After;

 private:
  Graphics& graphics_;
  BrowserFixture& fx_;
};

// Root, twenty directories of falling sizes (one name longer than the legend, one a code
// page 437 name), one of them with a subdirectory.
std::vector<TreeRecord> ChartTree() {
  const std::string blank(12, ' ');
  std::vector<TreeRecord> tree{MakeRecord("\\ (ROOT)", "C:\\", 4000, blank, 0x20, 1, 22)};
  tree.push_back(MakeRecord("\xC3\xC4" "PROJECTS", "C:\\PROJECTS", 90000, "     130,000", 0x10, 9, 2));
  tree.push_back(MakeRecord("\xB3 \xC0\xC4" "ARCHIVE", "C:\\PROJECTS\\ARCHIVE", 40000, blank, 0x10, 3, 1));
  tree.push_back(MakeRecord("\xC3\xC4" "photographs-of-summer", "C:\\photographs-of-summer", 250000, blank, 0x10, 4, 1));
  tree.push_back(MakeRecord("\xC3\xC4" "Caf\x82", "C:\\Caf\x82", 30000, blank, 0x10, 2, 1));
  for (int i = 1; i <= 17; ++i) {
    const std::string name = "DIR" + std::to_string(i);
    tree.push_back(MakeRecord((i == 17 ? "\xC0\xC4" : "\xC3\xC4") + name, "C:\\" + name, 20000 - 1000 * i, blank,
                              0x10, 1, 1));
  }
  return tree;
}

struct ChartFixture {
  explicit ChartFixture(const std::string& adapter = "") {
    fx.Env.Set("SPW_PNG_DIR", frames.Path());
    if (!adapter.empty()) fx.Env.Set("SPW_ADAPTER", adapter);
    fx.WriteTreeMap(ChartTree());
  }
  void Run() {
    fx.Backend.PushKey(0x1B, scan::kEsc);  // leaves the tree screen
    presenter = MakeGraphicsPresenter(fx.Backend, fx.Env, "spwk");
    graphics = std::make_unique<Graphics>(fx.Env, *presenter);
    run = std::make_unique<ChartRun>(*graphics, fx);
    RunSpwk(*fx.Sys, *run, std::nullopt);
  }
  std::string Frame(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "/spwk-%04d.png", n);
    return frames.Path() + name;
  }
  bool HasFrame(int n) const { return fs::exists(Frame(n)); }

  TempDir frames;
  BrowserFixture fx;
  std::unique_ptr<Presenter> presenter;
  std::unique_ptr<Graphics> graphics;
  std::unique_ptr<ChartRun> run;
};

TEST(ChartScreens, PieThenBarGraphByKeysAndBackToTheTreeScreen) {
  ChartFixture c;
  c.fx.Backend.PushKey(0, kF3);
  c.fx.Backend.PushKey('a', 0x1E);  // ignored by the pie
  c.fx.Backend.PushKey('\r', scan::kEnter);
  c.fx.Backend.PushKey(0, 0x3B);  // F1: ignored by the bar graph
  c.fx.Backend.PushKey(0, kF4);
  c.fx.Backend.PushKey(0, scan::kRight);
  c.fx.Backend.PushKey(0x1B, scan::kEsc);
  c.Run();
  ASSERT_EQ(c.run->Before.size(), 1u);
  ExpectGoldenImage("pie_vga.png", c.Frame(1));
  ExpectGoldenImage("bars_vga.png", c.Frame(2));
  ExpectGoldenImage("bars_vga_15_from_1.png", c.Frame(4));
  EXPECT_TRUE(c.HasFrame(3));
  EXPECT_FALSE(c.HasFrame(5)) << "the ignored keys draw nothing";
  EXPECT_EQ(c.run->After[0], c.run->Before[0]) << "the tree screen comes back exactly";
  EXPECT_FALSE(c.fx.Backend.InGraphics());
}

TEST(ChartScreens, EgaBranchPieAndBarGraphByMouse) {
  ChartFixture c("ega");
  c.fx.Backend.PushKey(0, scan::kDown);  // PROJECTS
  c.fx.Backend.PushKey(0, kF5);
  c.fx.Backend.PushKey('a', 0x1E);    // ignored, while the pie waits
  c.fx.Backend.PushMouse(40, 12, 2);  // a right click leaves the pie
  c.fx.Backend.PushMouse(40, 12, 0);
  // The picture covers columns 7 to 73 of the 80 x 25 terminal (cells twice as high as wide);
  // row 1 is the menu strip.
  c.fx.Backend.PushClick(40, 1);   // the triangles' field: the short layout
  c.fx.Backend.PushClick(40, 20);  // below the strip: drawn again, unchanged
  c.fx.Backend.PushClick(72, 1);   // Exit
  c.Run();
  ExpectGoldenImage("pie_ega_branch.png", c.Frame(1));
  PngImage shortLayout;
  ASSERT_TRUE(ReadPng(c.Frame(3), shortLayout));
  EXPECT_EQ(shortLayout.At(65, 175), 15) << "the frame's bottom at the short baseline + 5";
  EXPECT_EQ(shortLayout.At(66, 170), 1) << "the first bar stands on the short baseline";
  EXPECT_FALSE(c.HasFrame(4)) << "a frame unchanged by the click below the strip is not saved again";
  EXPECT_EQ(c.run->After[0], c.run->Before[0]);
}

TEST(ChartScreens, FailuresWriteTheirLineOnTheTextScreen) {
  struct Case {
    const char* Name;
    const char* Adapter;
    bool NoFonts;
    const char* Line;
  };
  for (const Case& k : {Case{"cga", "cga", false, "need EGA, VGA, or Higher for this option. Hit enter!"},
                        Case{"mcga", "mcga", false, "need EGA, VGA, or Higher for this option. Hit enter!"},
                        Case{"no fonts", "", true, "cannot register bgi driver"}}) {
    ChartFixture c(k.Adapter);
    TempDir noFonts;
    if (k.NoFonts) c.fx.Env.Set("SPW_FONT_DIR", noFonts.Path());
    std::vector<std::string> rows;
    c.fx.Backend.OnWait = [&] { rows.push_back(c.fx.Row(1)); };
    c.fx.Backend.PushKey(0, kF3);
    c.fx.Backend.PushKey(' ', 0x39);  // not Enter: the EGA message waits on
    c.fx.Backend.PushKey('\r', scan::kEnter);
    c.fx.Backend.PushKey(0x1B, scan::kEsc);
    c.Run();
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::string(k.Line) + std::string(80 - std::string(k.Line).size(), ' ')),
              rows.end())
        << k.Name;
    EXPECT_FALSE(c.HasFrame(1)) << k.Name;
    EXPECT_EQ(c.run->After[0], c.run->Before[0]) << k.Name;
  }
}

}  // namespace
}  // namespace spw::test

namespace spw::test {
namespace {

TEST(ChartScreens, TreeMapRecordsGiveTheFilesFigures) {
  BrowserFixture fx;
  fx.WriteTreeMap(fx.FixtureTree());
  OpenTree tree(*fx.Sys);
  tree.File.SetName("C:\\SPWK\\SPW32.TRE");
  ASSERT_EQ(tree.File.Open(), 0);
  tree.Facts.Attach();
  TreeMapChartRecords records(tree);
  const ChartTable t = CollectChartData(records, ChartMode::FirstLevel, 0);
  EXPECT_EQ(t.ChartCount(), 7);
  EXPECT_EQ(t.ChartTotal, 12345 + 1000000 + 250 + 1256);
  EXPECT_EQ(t.Entries[0], (ChartEntry{1, 1000000}));
  EXPECT_EQ(t.Entries[2], (ChartEntry{5, 1256}));
  EXPECT_EQ(t.Entries[3], (ChartEntry{3, 250})) << "Games with its branch";
  EXPECT_EQ(records.Name(4), "Games\\ch\x01ss");
  EXPECT_EQ(records.Name(0), "(ROOT)");
}

// With the companion file the charts take exact sizes, whole branches and full names that
// the fixed records cannot hold.
TEST(ChartScreens, TreeMapRecordsTakeExactFiguresAndFullNames) {
  BrowserFixture fx(true, 4'000'000'000'000, 2'000'000'000'000);
  const std::string longName = "a_directory_name_far_longer_than_the_record_keeps_" + std::string(40, 'x');
  fx.MakeFile("vm/disk.img", 5'000'000'000);
  fx.MakeFile("archive/a/part1", 750'000'000'000);
  fx.MakeFile("archive/b/part2", 750'000'000'000);
  fx.MakeFile(longName + "/f", 10);
  OpenTree tree(*fx.Sys);
  tree.File.SetName(DataDirTreeMapName('C'));
  NullBuildProgress quiet;
  BuildTreeMap(*fx.Sys, tree.File, BuildOptions{.Measure = SizeMeasure::Length}, quiet);
  tree.File.Close();
  ASSERT_EQ(tree.File.Open(), 0);
  tree.Facts.Attach();
  ASSERT_TRUE(tree.Facts.Exact());
  TreeMapChartRecords records(tree);
  bool sawDisk = false, sawArchive = false, sawLong = false;
  for (int64_t n = 0; n < records.Count(); ++n) {
    ChartRecordFigures f;
    records.Read(n, f);
    const std::string name = records.Name(n);
    if (name == "vm") sawDisk = f.OwnSize == 5'000'000'000;
    if (name == "archive") sawArchive = records.BranchTotal(n) == 1'500'000'000'000 && f.BranchDirCount == 3;
    if (name == longName) sawLong = f.Path == "C:\\" + longName;
  }
  EXPECT_TRUE(sawDisk);
  EXPECT_TRUE(sawArchive);
  EXPECT_TRUE(sawLong);
}

TEST(ChartScreens, AClickFromBeforeTheWaitDoesNotEndIt) {
  for (int buttons : {1, 2}) {
    HeadlessBackend backend(true);
    Console con(backend);
    int count = 0;
    con.Mouse().MouseReset(count);
    MapEnvironment env;
    NullPresenter shown;
    Graphics g(env, shown);
    g.OpenGraphics();
    backend.PushMouse(40, 12, buttons);  // a click taken in before the chart waits
    backend.PushMouse(40, 12, 0);
    while (backend.Pending() > 0) con.Keys().KeyWaiting();
    backend.PaceInput();  // the key comes while the chart waits
    backend.PushKey('\r', scan::kEnter);
    const ChartInput input = WaitForChartInput(con, g, {scan::kEnter});
    EXPECT_EQ(input.Type, ChartInput::Kind::Key) << "button " << buttons;
  }
}

}  // namespace
}  // namespace spw::test
