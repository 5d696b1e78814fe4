#include "drill/walk_directory.h"

#include "drill/drill_session.h"
#include "drill/drilled_directory.h"
#include "platform/console/console.h"
#include "platform/dos/dir_handle.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"

namespace spw {

int WalkDirectory(const DriveSystem& drives, const DrilledDirectory& dir, const std::string& pattern, uint8_t attrs,
                  const EntryVisitor& visit) {
  const DriveEntry* drive = drives.DriveOfHost(dir.Host);
  const bool isRoot = drive != nullptr && dir.Dos.size() == 2;
  if (!dir.Handle) {
    bool visited = false;
    const int code = VisitDirectory(drives, dir.Host, DriveRootIf(isRoot), pattern, attrs, [&](const DirEntry& e) {
      visited = true;
      visit(e);
    });
    if (code != kDosOk) return code;
    return visited ? kDosOk : kDosNoMoreFiles;
  }
  // The folder opened when the drill-down began, read afresh.
  DirHandle fresh;
  if (int err = fresh.OpenSame(*dir.Handle)) return err;
  std::vector<DirEntry> entries;
  if (int err = ReadDirectory(drives, fresh, dir.Host, DriveRootIf(isRoot), pattern, attrs, entries)) return err;
  for (const DirEntry& e : entries) visit(e);
  return entries.empty() ? kDosNoMoreFiles : kDosOk;
}

int DrillEntries(const DrillSession& s, const EntryVisitor& visit) {
  if (s.Source) return s.Source(visit);
  return WalkDirectory(s.Sys.Drives, s.Dir, "*.*", kAttrEveryEntry, visit);
}

std::string DosErrorMessage(int code) {
  switch (code) {
    case kDosOk:
    case kDosNoMoreFiles: return {};
    case kDosFileNotFound: return "file not found";
    case kDosPathNotFound: return "path not found";
    case kDosAccessDenied: return "access denied";
    case kDosBadHandle: return "invalid handle";
    case kDosNotEnoughMemory: return "not enough memory";
    case 10: return "invalid environment";
    case 11: return "invalid format";
    default: return "error #" + std::to_string(code);
  }
}

void DosErrorText(TextScreen& screen, int code) {
  if (code == kDosOk || code == kDosNoMoreFiles) return;
  screen.WriteLine(DosErrorMessage(code));
}

}  // namespace spw
