#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spw {

// An entry of an imported folder that is not a folder itself.
struct ImportedFile {
  std::string Name;        // bytes as the export holds them
  uint64_t Size = 0;       // asize
  uint64_t DiskBytes = 0;  // dsize
  int64_t ModTime = -1;    // mtime; -1 when the export has none
  bool Other = false;      // notreg: a link, pipe or device
  uint64_t Inode = 0;      // ino of a file with several links (hlnkc), else 0
};

// One folder of an export, in the order of the export (depth-first, a folder before its
// contents), as the tree-map keeps them.
struct ImportedDir {
  std::string Name;        // the root: its name in the export (a host path of that machine)
  int64_t Parent = -1;     // index of the folder it lies in; -1 for the root
  int Depth = 0;           // 0 for the root
  uint64_t Size = 0, DiskBytes = 0;
  int64_t ModTime = -1;
  bool ReadError = false;  // the exporting tool could not read it
  bool Excluded = false;   // left out by the exporting tool (another file system, a pattern)
  std::vector<ImportedFile> Files;
  std::vector<int64_t> Children;  // indexes of its folders, in the export's order
};

struct ImportedTree {
  std::string Program;     // metadata: progname and progver, when given
  int64_t Timestamp = -1;  // metadata: when the export was made; -1 when not given
  std::vector<ImportedDir> Dirs;  // Dirs[0] is the root
};

// Reads an export of the shared JSON format ([1, minor, metadata, root]; any minor
// version; fields it does not know are passed over). Returns false with the reason and the
// byte where the text stops being such an export in error. A name that is empty, ".", ".."
// or holds "/" or a NUL byte (below the root) is refused: it could not be a host name.
// Depth is not limited.
bool ReadNcduExport(std::string_view text, ImportedTree& tree, std::string& error);

}  // namespace spw
