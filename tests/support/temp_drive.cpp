#include "tests/support/temp_drive.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace spw::test {

TempDrive::TempDrive() : root_(dir_.Path() + "/drive") { fs::create_directories(root_); }

void TempDrive::MakeDir(const std::string& rel) const { fs::create_directories(Host(rel)); }

void TempDrive::MakeFile(const std::string& rel, uint64_t size) const {
  const fs::path path = Host(rel);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).close();
  fs::resize_file(path, size);
}

std::string TempDrive::ReadHost(const std::string& rel) const { return ReadHostFile(Host(rel)); }

void TempDrive::WriteHost(const std::string& rel, const std::string& bytes) const {
  WriteHostFile(Host(rel), bytes);
}

bool TempDrive::Exists(const std::string& rel) const { return fs::exists(Host(rel)); }

DriveEntry TempDrive::Entry(char letter, std::optional<uint64_t> size, std::optional<uint64_t> free) const {
  DriveEntry e;
  e.Letter = letter;
  e.Root = letter == 'C' ? root_ : Base() + "/drive" + letter;
  fs::create_directories(e.Root);
  e.Size = size;
  e.Free = free;
  return e;
}

}  // namespace spw::test
