#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/drive_table.h"
#include "tests/support/temp_dir.h"

namespace spw::test {

// A temporary drive for one test: the folder Root() stands for the drive's root; other
// drives' roots may sit beside it under Base(). Everything is removed afterwards, folders
// a test made unreadable included.
class TempDrive {
 public:
  TempDrive();
  const std::string& Base() const { return dir_.Path(); }
  const std::string& Root() const { return root_; }
  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }

  void MakeDir(const std::string& rel) const;
  // A file of the given size; sizes above the content are holes (sparse).
  void MakeFile(const std::string& rel, uint64_t size) const;
  std::string ReadHost(const std::string& rel) const;
  void WriteHost(const std::string& rel, const std::string& bytes) const;
  bool Exists(const std::string& rel) const;

  // The drive table entry of a drive on this root (letter C) or, for another letter, on a
  // folder of its own beside it; size and free fix the disk figures when given.
  DriveEntry Entry(char letter = 'C', std::optional<uint64_t> size = std::nullopt,
                   std::optional<uint64_t> free = std::nullopt) const;

 private:
  TempDir dir_;
  std::string root_;
};

}  // namespace spw::test
