#pragma once
#include <cstdint>
#include <string>

#include "platform/dos/dos_file.h"
#include "tree/tree_record.h"

namespace spw {

struct System;

// The last branch result of BranchTotal, kept for the charts.
struct BranchResult {
  int64_t Total = 0;
  int64_t Count = 0;
};

// The open tree-map file of one drive: fixed 157-byte records, no header; the record
// count is the file size divided by 157 (a trailing partial record is ignored).
// Read and write failures end the program with the run-time I/O error.
class TreeMapFile {
 public:
  explicit TreeMapFile(System& sys) : sys_(sys) {}

  std::string Name;          // "C:\SPWK\SPW32.TRE" or "C:\SPW32.TRE"
  char Drive = 'C';
  int64_t RecordCount = 0;
  BranchResult LastBranch;

  DosFile& File() { return file_; }
  void ReadTreeRecord(int64_t n, TreeRecord& rec);   // seek + read
  bool ReadNext(TreeRecord& rec);                    // sequential; false at the end
  void WriteTreeRecord(int64_t n, const TreeRecord& rec);
  void RefreshCount();                               // from the file size

  // Branch text, total and count of record n with reference record ref; stored in LastBranch.
  std::string BranchTotal(int64_t n, const TreeRecord& ref, int64_t& total, int64_t& count);
  // Path without "C:\"; "(ROOT)" for the root. Failures: ReportFatalIo "seek"/"read".
  std::string RelativeDirName(int64_t n);
  bool IsTopLevel(int64_t n);

 private:
  System& sys_;
  DosFile file_;
};

// True when path b lies in the branch of path a (C:\DOS\BIN in C:\DOS; C:\DOSAPPS not).
bool InBranch(const std::string& a, const std::string& b);
int PathDepth(const std::string& path);          // number of backslashes
std::string LastComponent(const std::string& path);

// Hook that puts the user's screen back before a fatal message (RestoreAndRelease).
using RestoreHook = void (*)(void* context);
struct FatalContext {
  RestoreHook Restore = nullptr;
  void* Context = nullptr;
};

// Opens the drive's tree-map (SPWK\SPW32.TRE, else the root's), building it when missing
// or empty; the fatal open message ends the program. On return the file is open at record 0
// and RecordCount is known.
void OpenTreeMap(System& sys, char drive, TreeMapFile& tree, const FatalContext& fatal);

// Does nothing for code 0; otherwise the fatal message "fatal io error on ..." and exit 0.
void ReportFatalIo(System& sys, int code, int64_t n, const std::string& operation);

}  // namespace spw
