#include "exchange/export_command.h"

#include "common/command_line.h"
#include "exchange/ncdu_export.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/whole_file.h"
#include "platform/system.h"

namespace spw {

namespace {

constexpr int kExportFailed = 1;
constexpr int kBadDrive = 2;

// The reason of a directory that cannot be read, as the host says it.
const char* ReadReason(int code) {
  if (code == kDosFileNotFound || code == kDosPathNotFound) return "No such file or directory";
  if (code == kDosAccessDenied) return "Permission denied";
  return "Input/output error";
}

}  // namespace

int RunExport(System& sys, const std::string& file, const std::string& driveArg, std::ostream& err) {
  char drive = sys.Drives.CurrentDrive();
  if (!driveArg.empty()) {
    drive = DriveArgument(driveArg);
    if (drive == 0 || sys.Drives.Find(drive) == nullptr) {
      err << "spwk --export: " << driveArg << " is not a drive of the drive table\n";
      return kBadDrive;
    }
  }
  std::string root;
  if (const int code = sys.Drives.ResolvePath(std::string(1, drive) + ":\\", root)) {
    err << "spwk --export: cannot read drive " << drive << ": " << ReadReason(code) << '\n';
    return kExportFailed;
  }
  WholeFile out;
  if (!out.Open(file)) {
    err << "spwk --export: cannot write " << file << ": " << out.Reason() << '\n';
    return kExportFailed;
  }
  const ExportMetadata meta{"spwk", kProgramVersion, sys.Time.NowEpoch()};
  const ExportResult result = WriteNcduExport(root, meta, LeftOutEntry{out.Device(), out.Inode()},
                                              [&out](std::string_view text) { return out.Write(text) ? kDosOk : kDosWriteFault; });
  if (result.RootFailed) {
    err << "spwk --export: cannot read " << root << ": " << ReadReason(result.Code) << '\n';
    return kExportFailed;
  }
  if (result.Code != kDosOk || !out.Commit()) {
    err << "spwk --export: cannot write " << file << ": " << out.Reason() << '\n';
    return kExportFailed;
  }
  return 0;
}

}  // namespace spw
