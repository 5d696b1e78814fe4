#include "tests/support/temp_dir.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace spw::test {
namespace {

int RemoveOne(const char* path, const struct stat*, int, struct FTW*) {
  chmod(path, 0700);  // unreadable folders made by tests
  return remove(path);
}

int OpenUp(const char* path, const struct stat* st, int, struct FTW*) {
  if (S_ISDIR(st->st_mode)) chmod(path, 0700);
  return 0;
}

}  // namespace

TempDir::TempDir() {
  char pattern[] = "/tmp/spw-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // A test may leave the process inside the folder (a drive change): step out first.
  if (chdir("/tmp") != 0) {
  }
  // Most folders go at once; one with folders a test made unreadable is opened up first.
  std::error_code failed;
  std::filesystem::remove_all(path_, failed);
  if (!failed) return;
  nftw(path_.c_str(), OpenUp, 16, FTW_PHYS);
  nftw(path_.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

void WriteHostFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void MakeHostDir(const std::string& path) { mkdir(path.c_str(), 0777); }

}  // namespace spw::test
