#pragma once
#include <string>

namespace spw {

// A private temporary folder (mode 0700, under $TMPDIR or /tmp) that is removed with
// everything in it when the object goes (Remove does it earlier).
class PrivateFolder {
 public:
  PrivateFolder() = default;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder() { Remove(); }

  // Makes the folder, its name starting with prefix; false with the host's reason.
  bool Make(const std::string& prefix, std::string& reason);
  const std::string& Path() const { return path_; }
  void Remove();

 private:
  std::string path_;
};

}  // namespace spw
