#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/tree/tree_fixture.h"
#include "tree/tree_facts.h"
#include "tree/tree_map_file.h"

namespace spw {
namespace {

namespace fs = std::filesystem;
using test::TreeFixture;

constexpr uint64_t kLinkedBytes = 2'000'000;

// What du says of a folder ("-sB1 -x" or "-sb -x").
uint64_t Du(const std::string& options, const std::string& path) {
  const std::string command = "du " + options + " '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  unsigned long long bytes = 0;
  EXPECT_EQ(fscanf(pipe, "%llu", &bytes), 1) << command;
  pclose(pipe);
  return bytes;
}

// The lengths du -sb adds for the folders themselves, which the map's lengths leave out.
uint64_t FolderLengths(const std::string& path) {
  uint64_t sum = 0;
  struct stat st {};
  lstat(path.c_str(), &st);
  sum += static_cast<uint64_t>(st.st_size);
  for (const auto& e : fs::recursive_directory_iterator(path))
    if (e.is_directory() && !e.is_symlink() && lstat(e.path().c_str(), &st) == 0) sum += static_cast<uint64_t>(st.st_size);
  return sum;
}

struct Directory {
  TreeRecord Rec;
  DirectoryFacts Facts;
};

std::vector<Directory> ReadMap(TreeFixture& fx, std::optional<SizeMeasure>& measure) {
  TreeMapFile tree(*fx.Sys);
  tree.SetName("C:\\SPW32.TRE");
  EXPECT_EQ(tree.Open(), 0);
  TreeFacts facts(*fx.Sys, tree);
  facts.Attach();
  measure = facts.Measure();
  std::vector<Directory> all(static_cast<size_t>(facts.Count()));
  for (size_t n = 0; n < all.size(); ++n) facts.Read(static_cast<int64_t>(n), all[n].Rec, all[n].Facts);
  return all;
}

// Sparse files of 5 GB and 3 GB, a file of 2 MB with four names (two in one folder, two
// in later folders) and plain files: disk usage counts the blocks each file takes, each
// file once, folders' own blocks as du does; lengths count each file once too. Every
// folder's branch equals du of it, but for the folders whose name of the linked file is
// not the one counted (the first in tree order): du of such a folder alone counts it.
TEST(DiskUsage, BranchesAgreeWithDuOnSparseFilesAndHardLinks) {
  TreeFixture fx;
  fx.MakeFile("sparse/five.img", 5'000'000'000);
  fx.MakeFile("sparse/three.img", 3'000'000'000);
  for (const char* dir : {"links/a", "links/b/deep", "plain", "empty"}) fx.MakeDir(dir);
  fx.WriteHost("links/a/data.bin", std::string(kLinkedBytes, 'x'));
  for (const char* other : {"links/a/again.bin", "links/b/data.bin", "links/b/deep/c.bin"}) {
    fs::create_directories(fs::path(fx.Host(other)).parent_path());
    ASSERT_EQ(link(fx.Host("links/a/data.bin").c_str(), fx.Host(other).c_str()), 0);
  }
  fx.WriteHost("plain/notes.txt", std::string(100, 'n'));
  struct stat linked {};
  ASSERT_EQ(stat(fx.Host("links/a/data.bin").c_str(), &linked), 0);
  const uint64_t linkedUsage = static_cast<uint64_t>(linked.st_blocks) * 512;

  std::map<SizeMeasure, std::vector<Directory>> maps;
  for (SizeMeasure measure : {SizeMeasure::Usage, SizeMeasure::Length}) {
    fx.Measure = measure;
    fx.Build(BuildMethod::Reference);
    const std::string reference = fx.ReadHost("SPW32.TRE") + fx.ReadHost("SPW32.TRL");
    fx.Build(BuildMethod::Fast);
    EXPECT_TRUE(fx.ReadHost("SPW32.TRE") + fx.ReadHost("SPW32.TRL") == reference) << "fast and reference differ";
    std::optional<SizeMeasure> shown;
    maps[measure] = ReadMap(fx, shown);
    EXPECT_EQ(shown, measure);
  }
  const std::vector<Directory>& usage = maps[SizeMeasure::Usage];
  const std::vector<Directory>& lengths = maps[SizeMeasure::Length];
  ASSERT_EQ(usage.size(), 8u);
  for (size_t i = 0; i < usage.size(); ++i) {
    const DirectoryFacts& f = usage[i].Facts;
    SCOPED_TRACE(f.HostPath);
    const std::string host = f.HostPath.empty() ? fx.Root() : fx.Host(f.HostPath);
    const bool otherName = f.HostPath == "links/b" || f.HostPath == "links/b/deep";
    // The previous map the second build kept (SPW32.PRE, .PRL) is left out of the figures.
    EXPECT_EQ(f.Branch.Usage, Du("-sB1 -x --exclude=SPW32.PR?", host) - (otherName ? linkedUsage : 0));
    EXPECT_EQ(f.Branch.Length,
              Du("-sb -x --exclude=SPW32.PR?", host) - FolderLengths(host) - (otherName ? kLinkedBytes : 0));
    EXPECT_EQ(f.BranchTotal, static_cast<int64_t>(f.Branch.Usage));  // the map's measure
    EXPECT_EQ(lengths[i].Facts.Own, f.Own);                           // both maps keep both
    EXPECT_EQ(lengths[i].Facts.OwnSize, static_cast<int64_t>(f.Own.Length));
    EXPECT_EQ(lengths[i].Facts.FileCount, f.FileCount);               // every name counts as a file
  }
  const auto find = [&](const std::vector<Directory>& map, const std::string& host) {
    for (const Directory& d : map)
      if (d.Facts.HostPath == host) return d;
    ADD_FAILURE() << "no " << host;
    return Directory{};
  };
  EXPECT_EQ(find(lengths, "sparse").Facts.OwnSize, 8'000'000'000);
  EXPECT_LT(find(usage, "sparse").Facts.OwnSize, 1'000'000);
  EXPECT_EQ(find(lengths, "links/a").Facts.OwnSize, static_cast<int64_t>(kLinkedBytes));  // two names, once
  EXPECT_EQ(find(lengths, "links/a").Facts.FileCount, 2);
  EXPECT_EQ(find(lengths, "links/b").Facts.OwnSize, 0);
  EXPECT_EQ(find(usage, "links/b/deep").Rec.OwnSize, static_cast<int64_t>(find(usage, "links/b/deep").Facts.Own.Usage));
}

// A map's companion from before both measures were kept (64-byte entries) is still read:
// its figures are lengths, and the screen learns so.
TEST(DiskUsage, FirstCompanionFilesStillRead) {
  TreeFixture fx;
  fx.MakeDir("a");
  fx.WriteHost("a/f", std::string(300, 'f'));
  fx.Build(BuildMethod::Fast);
  // The same companion in the first layout: 64-byte entries, entry size 0 in the header.
  std::string now = fx.ReadHost("SPW32.TRL");
  CompanionHeader header;
  ASSERT_TRUE(DecodeCompanionHeader(reinterpret_cast<const uint8_t*>(now.data()), header));
  std::string first(now, 0, kCompanionHeaderSize);
  for (uint64_t n = 0; n < header.RecordCount; ++n)
    first += now.substr(kCompanionHeaderSize + n * kCompanionEntrySize, kCompanionFirstEntrySize);
  first += now.substr(kCompanionHeaderSize + header.RecordCount * kCompanionEntrySize);
  header.EntrySize = 0;
  header.MapFlags = 0;
  header.BodyHash = StampHash(reinterpret_cast<const uint8_t*>(first.data()) + kCompanionHeaderSize,
                              first.size() - kCompanionHeaderSize);
  uint8_t bytes[kCompanionHeaderSize];
  EncodeCompanionHeader(header, bytes);
  first.replace(0, kCompanionHeaderSize, reinterpret_cast<const char*>(bytes), kCompanionHeaderSize);
  for (int i = 40; i < 48; ++i) first[static_cast<size_t>(i)] = 0;
  fx.WriteHost("SPW32.TRL", first);
  std::optional<SizeMeasure> measure;
  const auto all = ReadMap(fx, measure);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[1].Facts.Exact);
  EXPECT_EQ(measure, SizeMeasure::Length);
  EXPECT_EQ(all[1].Facts.HostPath, "a");
  EXPECT_EQ(all[1].Facts.OwnSize, 300);
  EXPECT_EQ(all[1].Facts.Own, (SizePair{0, 300}));
}

}  // namespace
}  // namespace spw
