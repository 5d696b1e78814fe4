#include "exchange/ncdu_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/dos/dos_error.h"
#include "tests/support/temp_dir.h"

namespace spw {
namespace {

using test::MakeHostDir;
using test::TempDir;
using test::WriteHostFile;

// The export of a folder, its text whole.
std::string Export(const std::string& root, ExportResult& result, const LeftOutEntry& leftOut = {}) {
  std::string text;
  result = WriteNcduExport(root, ExportMetadata{"spwk", "0.1", 1700000000}, leftOut, [&text](std::string_view piece) {
    text.append(piece);
    return kDosOk;
  });
  return text;
}

// The text with every "mtime":N, "ino":N and "dev":N taken out: what stays is the same on
// any machine.
std::string WithoutIdentities(std::string text) {
  for (const char* key : {",\"mtime\":", ",\"ino\":", ",\"dev\":"}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      size_t end = at + std::char_traits<char>::length(key);
      while (end < text.size() && isdigit(static_cast<unsigned char>(text[end]))) ++end;
      text.erase(at, end - at);
    }
  }
  return text;
}

TEST(NcduExport, NestsDirectoriesAndDescribesEachEntry) {
  TempDir tmp;
  const std::string root = tmp / "drive";
  MakeHostDir(root);
  MakeHostDir(root + "/sub");
  WriteHostFile(root + "/sub/a", std::string(5000, 'x'));
  ASSERT_EQ(link((root + "/sub/a").c_str(), (root + "/twin").c_str()), 0);
  ASSERT_EQ(symlink("sub", (root + "/ln").c_str()), 0);
  ExportResult result;
  const std::string text = WithoutIdentities(Export(root, result));
  ASSERT_EQ(result.Code, kDosOk);
  EXPECT_EQ(result.Counts.Directories, 2u);
  EXPECT_EQ(result.Counts.Files, 3u);
  struct stat dir {}, file {};
  ASSERT_EQ(stat(root.c_str(), &dir), 0);
  ASSERT_EQ(stat((root + "/twin").c_str(), &file), 0);
  const std::string dirFigures =
      "\"asize\":" + std::to_string(dir.st_size) + ",\"dsize\":" + std::to_string(dir.st_blocks * 512);
  const std::string fileFigures = "\"asize\":5000,\"dsize\":" + std::to_string(file.st_blocks * 512);
  EXPECT_TRUE(text.starts_with("[1,2,{\"progname\":\"spwk\",\"progver\":\"0.1\",\"timestamp\":1700000000},\n[{\"name\":\"" +
                               root + "\"," + dirFigures + "}"))
      << text;
  EXPECT_NE(text.find("[{\"name\":\"sub\"," + dirFigures + "},\n{\"name\":\"a\"," + fileFigures +
                      ",\"hlnkc\":true,\"nlink\":2}]"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("{\"name\":\"twin\"," + fileFigures + ",\"hlnkc\":true,\"nlink\":2}"), std::string::npos) << text;
  EXPECT_NE(text.find("{\"name\":\"ln\",\"asize\":3,\"dsize\":0,\"notreg\":true}"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("]]\n")) << text;
}

TEST(NcduExport, DeepTreesHostileNamesAndTheLeftOutFile) {
  TempDir tmp;
  const std::string root = tmp / "drive";
  MakeHostDir(root);
  // Deeper than the directories the walk keeps open at a time.
  const std::string component = "deep";
  const int depth = 70;
  ASSERT_EQ(chdir(root.c_str()), 0);
  for (int i = 0; i < depth; ++i) {
    ASSERT_EQ(mkdir(component.c_str(), 0700), 0);
    ASSERT_EQ(chdir(component.c_str()), 0);
  }
  WriteHostFile("bottom", "z");
  ASSERT_EQ(chdir(tmp.Path().c_str()), 0);
  WriteHostFile(root + "/\"quo\\te\"\n\x01", "");
  WriteHostFile(root + "/export.json.NEW", "work");
  struct stat work {};
  ASSERT_EQ(stat((root + "/export.json.NEW").c_str(), &work), 0);
  ExportResult result;
  const std::string text = Export(root, result, LeftOutEntry{work.st_dev, work.st_ino});
  ASSERT_EQ(result.Code, kDosOk);
  EXPECT_EQ(result.Counts.Directories, static_cast<uint64_t>(depth + 1));
  EXPECT_EQ(result.Counts.Files, 2u);
  EXPECT_EQ(text.find("export.json.NEW"), std::string::npos);
  EXPECT_NE(text.find("{\"name\":\"\\\"quo\\\\te\\\"\\u000a\\u0001\""), std::string::npos);
  EXPECT_NE(text.find("{\"name\":\"bottom\",\"asize\":1"), std::string::npos);
  EXPECT_TRUE(text.ends_with(std::string(depth + 2, ']') + "\n"));
}

TEST(NcduExport, UnreadableRootAndWriteFailures) {
  TempDir tmp;
  ExportResult result;
  Export(tmp / "missing", result);
  EXPECT_TRUE(result.RootFailed);
  EXPECT_EQ(result.Code, kDosPathNotFound);
  MakeHostDir(tmp / "drive");
  result = WriteNcduExport(tmp / "drive", ExportMetadata{}, LeftOutEntry{},
                           [](std::string_view) { return kDosWriteFault; });
  EXPECT_FALSE(result.RootFailed);
  EXPECT_EQ(result.Code, kDosWriteFault);
}

}  // namespace
}  // namespace spw
