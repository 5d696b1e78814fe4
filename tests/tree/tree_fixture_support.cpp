#include "tests/tree/tree_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>


namespace fs = std::filesystem;

namespace spw::test {

TreeFixture::TreeFixture() : HeadlessStack({.Now = {2026, 3, 4, 10, 20, 30}, .Mouse = true}) {
  Env.Set("XDG_STATE_HOME", Base() + "/state");  // the fall-back data folders, beside the drive
  Mount();
}

void TreeFixture::Mount(uint64_t freeBytes) { HeadlessStack::Mount({Entry('C', 2'000'000'000, freeBytes)}); }

std::string TreeFixture::Build(BuildMethod method, const std::string& name) {
  TreeMapFile tree(*Sys);
  tree.SetName(name);
  BuildOptions options;
  options.Walk = WalkOf(method);
  options.Measure = Measure;
  BuildTreeMap(*Sys, tree, options, Quiet);
  tree.Close();
  std::string host;
  EXPECT_EQ(Drives->ResolvePath(name, host), kDosOk);
  Companion = ReadWhole(host.substr(0, host.size() - 1) + "L");
  return ReadWhole(host);
}

std::string ReadWhole(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<TreeRecord> TreeFixture::Records(const std::string& rel) const {
  const std::string bytes = ReadHost(rel);
  std::vector<TreeRecord> out;
  for (size_t at = 0; at + kTreeRecordSize <= bytes.size(); at += kTreeRecordSize) {
    TreeRecord rec;
    DecodeTreeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at), rec);
    out.push_back(rec);
  }
  return out;
}

void MakeTree(TreeFixture& fx, const std::vector<std::string>& entries) {
  for (const std::string& e : entries) {
    const size_t colon = e.rfind(':');
    if (!e.empty() && e.back() == '/') fx.MakeDir(e.substr(0, e.size() - 1));
    else if (colon != std::string::npos) fx.MakeFile(e.substr(0, colon), std::stoull(e.substr(colon + 1)));
  }
}

}  // namespace spw::test
