#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tracker/engine/tracked_drive.h"

namespace spw::test {
namespace {

bool HasControlBytes(std::string_view text) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// Control characters of names become "?" in the records and the reports; the companion
// keeps the names' bytes.
TEST(HostileTree, ControlCharactersOfNamesBecomeQuestionMarks) {
  TrackedDrive d;
  d.MakeFile("keep.txt", 1);
  d.Run();
  d.MakeFile("esc\x1b]0;pwned\x07.txt", 3);
  d.MakeFile("dir\x1b[31m/tab\there.txt", 4);
  d.MakeFile("dir\x1b[31m/del\x7f", 5);
  d.Run();
  EXPECT_EQ(d.Lines("SPWX.ADD"),
            (std::vector<std::string>{kHead, kRule, " ", "Files added to directory C:",
                                      "esc?]0;pwned          3 01/01/25 12:00:00  esc?]0;pwned?.txt", " ",
                                      "Files added to directory C:\\dir?[31m",
                                      "del?                  5 01/01/25 12:00:00",
                                      "tab?here.txt          4 01/01/25 12:00:00"}));
  for (const char* report : {"SPWX.ADD", "SPWX.DEL", "SPWX.CHG", "SPWX.SUM"}) {
    for (const std::string& line : d.Lines(report)) EXPECT_FALSE(HasControlBytes(line)) << report << ": " << line;
  }
  const std::vector<SnapshotRecord> records = d.Records("SPWX.DAT");
  ASSERT_EQ(records.size(), 4u);
  for (const SnapshotRecord& r : records) EXPECT_FALSE(HasControlBytes(r.Text())) << r.Text();
  const std::string companion = ReadHostFile(d.DataHost("SPWX.DAL"));
  EXPECT_NE(companion.find("esc\x1b]0;pwned\x07.txt"), std::string::npos);
  EXPECT_NE(companion.find("tab\there.txt"), std::string::npos);
}

constexpr int kDeepLevels = 3000;

// A chain of kDeepLevels directories "dd" below root with one file at the bottom, made
// relative to each directory: the whole path is far beyond the host's path limit.
void MakeDeepChain(const std::string& root, const char* fileName) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int i = 0; i < kDeepLevels; ++i) {
    ASSERT_EQ(mkdirat(fd, "dd", 0700), 0);
    const int child = openat(fd, "dd", O_RDONLY | O_DIRECTORY);
    close(fd);
    ASSERT_GE(child, 0);
    fd = child;
  }
  const int file = openat(fd, fileName, O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, "deep", 4), 4);
  close(file);
  close(fd);
}

// Takes the chain apart from the top, so that no path ever gets long.
void RemoveDeepChain(const std::string& root, const char* fileName) {
  const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  const char* names[2] = {"dd", "ee"};
  for (int i = 0; i < kDeepLevels; ++i) {
    const std::string top = names[i % 2], next = names[(i + 1) % 2];
    if (i + 1 < kDeepLevels) {
      ASSERT_EQ(renameat(fd, (top + "/dd").c_str(), fd, next.c_str()), 0) << i;
    } else {
      unlinkat(fd, (top + "/" + fileName).c_str(), 0);
    }
    ASSERT_EQ(unlinkat(fd, top.c_str(), AT_REMOVEDIR), 0) << i;
  }
  close(fd);
}

// A tree deeper than the host's path limit is walked whole; the group title carries the
// full directory.
TEST(HostileTree, TreeDeeperThanThePathLimitIsCountedWhole) {
  TrackedDrive d;
  d.MakeFile("top.txt", 1);
  d.Run();
  MakeDeepChain(d.Root(), "deep.txt");
  std::string host = d.Root();
  for (int i = 0; i < kDeepLevels; ++i) host += "/dd";
  EntryOverride& stamp = d.Overlay.Overrides[host + "/deep.txt"];
  stamp.Date = 0x5A21;
  stamp.Time = 0x6000;
  const std::vector<std::string> summary = d.Run();
  EXPECT_EQ(d.Progress.Events.back(), "run done");
  std::string dir = "C:";
  for (int i = 0; i < kDeepLevels; ++i) dir += "\\dd";
  EXPECT_EQ(d.Lines("SPWX.ADD"), (std::vector<std::string>{kHead, kRule, " ", "Files added to directory " + dir,
                                                            "deep.txt              4 01/01/25 12:00:00"}));
  EXPECT_EQ(summary[3], "+    1 Files Added   :           4");
  RemoveDeepChain(d.Root(), "deep.txt");
}

}  // namespace
}  // namespace spw::test
