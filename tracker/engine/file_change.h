#pragma once
#include <cstdint>

#include "tracker/engine/change_lines.h"

namespace spw {

enum class ChangeKind { Added, Deleted, Changed };

// One change the compare of a run found, as its reports list it: the file as the previous
// snapshot knew it (not for an added file) and as the new one does (not for a deleted
// one), and the sizes the run's byte sums count.
struct FileChange {
  ChangeKind Kind = ChangeKind::Added;
  char Drive = 'C';
  const ComparedFile* Old = nullptr;
  const ComparedFile* New = nullptr;
  int64_t OldSize = 0;
  int64_t NewSize = 0;
};

// Hears of each change while the compare writes the reports (a run's machine-readable
// list, its directory summary). The changes belong to the run only once it commits.
class ChangeListener {
 public:
  virtual ~ChangeListener() = default;
  virtual void FileChanged(const FileChange& change) = 0;
  // The compare starts again from its first file (the previous snapshot's companion, checked
  // while it was read, proved unsound): every change heard so far is void.
  virtual void CompareRestarted() = 0;
};

}  // namespace spw
