#pragma once
#include <cstdio>
#include <string>

#include "tracker/engine/file_change.h"

namespace spw {

// The changes of a run as JSON lines, one object per line, for monitoring scripts:
//   {"kind":"added"|"deleted"|"changed","path":"/srv/data/a/b.txt","exact":true,
//    "old_size":N|null,"new_size":N|null,"old_time":"2026-12-22T07:20:56"|null,"new_time":...}
// The path is the file's full host path (the drive's root and the path the snapshot's
// companion holds, bytes that are not UTF-8 as \udcXX escapes) with "exact" true; a
// snapshot without companion gives its DOS path as the record holds it (cut, "?" for
// control characters) with "exact" false. Sizes are those the reports count; times the
// files' local modification times as the records hold them (2 s steps), their two-digit
// year counted in the hundred years that end with the current one. The lines go to a
// spool file until the run has committed, so that only a whole run's changes are told.
class JsonChangeLines : public ChangeListener {
 public:
  JsonChangeLines(std::string rootHost, int currentYear);
  ~JsonChangeLines() override;
  JsonChangeLines(const JsonChangeLines&) = delete;
  JsonChangeLines& operator=(const JsonChangeLines&) = delete;

  void FileChanged(const FileChange& change) override;
  // The lines spooled so far are dropped.
  void CompareRestarted() override;
  // Copies the lines spooled so far to out; false when a write failed.
  bool CopyTo(std::FILE* out);

 private:
  std::string rootHost_;
  int currentYear_;
  std::FILE* spool_;  // an unnamed temporary file: nothing stays behind, whatever ends the run
  bool failed_ = false;
  std::string line_;
};

// The line of one change (without the line end).
std::string ChangeJsonLine(const FileChange& change, const std::string& rootHost, int currentYear);

}  // namespace spw
