#include "tests/support/golden_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace spw::test {

void ExpectGoldenFile(const std::string& folder, const std::string& name, const std::string& text) {
  namespace fs = std::filesystem;
  const std::string path = (fs::path(__FILE__).parent_path().parent_path() / "fixtures" / folder / name).string();
  if (std::getenv("SPW_UPDATE_GOLDEN") != nullptr) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing golden file " << path;
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), text) << "screen differs from " << path;
}

}  // namespace spw::test
