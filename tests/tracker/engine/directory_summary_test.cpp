#include "tracker/engine/directory_summary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tracker/engine/tracked_drive.h"
#include "tracker/engine/generations.h"
#include "tracker/engine/report_text.h"

namespace spw::test {
namespace {

namespace fs = std::filesystem;

// One directory line as the summary writes it.
std::string Row(const char* net, const char* added, int addedFiles, const char* deleted, int deletedFiles,
                const char* grown, int grownFiles, const char* shrunk, int shrunkFiles, const char* directory) {
  char line[256];
  std::snprintf(line, sizeof line, "%16s %15s %6d %15s %6d %15s %6d %15s %6d  %s", net, added, addedFiles, deleted,
                deletedFiles, grown, grownFiles, shrunk, shrunkFiles, directory);
  return line;
}

const std::string kTitles =
    "             Net           Added  Files         Deleted  Files           Grown  Files          Shrunk  Files  "
    "Directory";

TEST(DirectorySummary, OneLinePerChangedDirectoryLargestGrowthFirst) {
  TrackedDrive d;
  for (const char* dir : {"DOCS", "DOCS/OLD", "MEDIA", "SAME", "TMP", "EVEN"}) d.MakeDir(dir);
  d.MakeFile("DOCS/a.txt", 100);
  d.MakeFile("DOCS/OLD/gone.txt", 5000);
  d.MakeFile("MEDIA/clip.bin", 1000);
  d.MakeFile("SAME/keep.txt", 7);
  d.MakeFile("TMP/x.tmp", 300);
  d.MakeFile("TMP/y.tmp", 200);
  d.MakeFile("EVEN/e.txt", 50);
  d.Run();
  EXPECT_EQ(d.Lines(kDirectorySummary),
            (std::vector<std::string>{"Initial Run: 03/04/26 10:20", kRule,
                                      "0 directories changed, net 0 bytes, largest growth first", kTitles}));

  d.MakeFile("DOCS/a.txt", 160);               // grown by 60
  d.MakeFile("DOCS/b.txt", 40);                // added
  fs::remove(d.Host("DOCS/OLD/gone.txt"));     // deleted
  d.MakeFile("MEDIA/clip.bin", 2000000000);    // grown past the size field
  d.MakeFile("MEDIA/new.bin", 3);
  d.MakeFile("TMP/x.tmp", 100);                // shrunk by 200
  fs::remove(d.Host("TMP/y.tmp"));
  d.MakeFile("EVEN/e.txt", 40);                // shrunk by 10 ...
  d.MakeFile("EVEN/f.txt", 10);                // ... and 10 added: net 0
  d.MakeFile("root.txt", 1);
  d.Time.Set(DosDateTime{2026, 3, 5, 9, 0, 0});
  d.Run();
  EXPECT_EQ(d.Lines(kDirectorySummary),
            (std::vector<std::string>{
                "03/04/26 10:20 thru 03/05/26 09:00", kRule,
                "6 directories changed, net +1,999,993,704 bytes, largest growth first", kTitles,
                Row("+1,999,999,003", "3", 1, "0", 0, "1,999,999,000", 1, "0", 0, "C:\\MEDIA"),
                Row("+100", "40", 1, "0", 0, "60", 1, "0", 0, "C:\\DOCS"),
                Row("+1", "1", 1, "0", 0, "0", 0, "0", 0, "C:"),
                Row("0", "10", 1, "0", 0, "0", 0, "10", 1, "C:\\EVEN"),
                Row("-400", "0", 0, "200", 1, "0", 0, "200", 1, "C:\\TMP"),
                Row("-5,000", "0", 0, "5,000", 1, "0", 0, "0", 0, "C:\\DOCS\\OLD"),
            }));
  // It is a file of the report set: the first run's summary is generation 1 now.
  EXPECT_EQ(d.Lines(ReportSetFile(1, "DIR"))[0], "Initial Run: 03/04/26 10:20");

  // What --new-stats prints after the summary, and the directory each line names.
  EXPECT_EQ(LargestGrowthLines(*d.Sys, 'C'),
            (std::vector<std::string>{"Largest growth by directory (6 directories changed):",
                                      "  +1,999,999,003  C:\\MEDIA", "            +100  C:\\DOCS",
                                      "              +1  C:", "               0  C:\\EVEN",
                                      "            -400  C:\\TMP", "          -5,000  C:\\DOCS\\OLD"}));
  const std::vector<std::string> lines = d.Lines(kDirectorySummary);
  EXPECT_EQ(DirectoryOfSummaryLine(lines[3]), "");
  EXPECT_EQ(DirectoryOfSummaryLine(lines[0]), "");
  EXPECT_EQ(DirectoryOfSummaryLine(lines[9]), "C:\\DOCS\\OLD");
  EXPECT_EQ(DirectoryOfSummaryLine(lines[6]), "C:");
}

TEST(DirectorySummary, TheTenLargestArePrinted) {
  TrackedDrive d;
  d.Run();
  for (int i = 0; i < 12; ++i) {
    const std::string dir = "D" + std::to_string(10 + i);
    d.MakeDir(dir);
    d.MakeFile(dir + "/f", static_cast<uint64_t>(100 + i));
  }
  d.Time.Set(DosDateTime{2026, 3, 5, 9, 0, 0});
  d.Run();
  const std::vector<std::string> printed = LargestGrowthLines(*d.Sys, 'C');
  ASSERT_EQ(printed.size(), 11u);
  EXPECT_EQ(printed[0], "Largest growth by directory (12 directories changed):");
  EXPECT_EQ(printed[1], "            +111  C:\\D21");
  EXPECT_EQ(printed[10], "            +102  C:\\D12");
}

}  // namespace
}  // namespace spw::test
