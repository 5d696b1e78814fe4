#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace spw {

// A file the user names (an export), written whole or not at all: under a work name beside
// it (the name with ".NEW" added, made anew with mode 0600, never through a link), flushed
// to the disk and renamed into place by Commit. Until then the old file of that name stays
// as it was; a writer destroyed without Commit removes its work file. The path "-" is the
// standard output, written as it comes. Failures give the host's reason as text.
class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  ~WholeFile();

  // True when the work file was made; Reason() tells why not.
  bool Open(const std::string& hostPath);
  bool Write(std::string_view bytes);
  bool Commit();
  const std::string& Reason() const { return reason_; }
  // The work file's identity, so that a walk over its folder can leave it out (0 for "-").
  uint64_t Device() const { return device_; }
  uint64_t Inode() const { return inode_; }

 private:
  bool Fail();  // keeps errno's reason; false
  std::string path_, work_;
  int fd_ = -1;
  bool standardOutput_ = false;
  uint64_t device_ = 0, inode_ = 0;
  std::string reason_;
};

}  // namespace spw

namespace spw {

// Reads the whole file at hostPath ("-": standard input) into out. False with the host's
// reason when it cannot be opened or read, or is not a regular file (or a pipe).
bool ReadWholeFile(const std::string& hostPath, std::string& out, std::string& reason);

}  // namespace spw
