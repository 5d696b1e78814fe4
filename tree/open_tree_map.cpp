#include <cctype>
#include <cstdio>

#include "common/system.h"
#include "platform/console/console.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/runtime_error.h"
#include "tree/tree_builder.h"
#include "tree/tree_map_file.h"

namespace spw {
namespace {

constexpr int kToneHz = 222;
constexpr int kToneMs = 333;

// Opens the file under tree.Name; a file without a whole record is deleted and reported
// as missing, so that it is built again.
int OpenExisting(System& sys, TreeMapFile& tree) {
  int err = tree.File().Open(sys.Drives, sys.Time, tree.Name, FileMode::ReadWrite);
  if (err != kDosOk) return err;
  uint64_t bytes = 0;
  err = tree.File().Size(bytes);
  if (err != kDosOk) return err;
  if (bytes / kTreeRecordSize == 0) {
    tree.Close();
    if (int del = DeleteFile(sys.Drives, tree.Name)) return del;
    return kDosFileNotFound;
  }
  return kDosOk;
}

}  // namespace

void FatalExit(System& sys, const FatalContext& fatal, const std::vector<std::string>& lines, int exitCode) {
  if (fatal.Restore) fatal.Restore(fatal.Context);
  for (const std::string& line : lines) {
    if (fatal.Print) fatal.Print(line);
    else sys.Con.WriteLine(line);
  }
  if (fatal.Exit) fatal.Exit(exitCode);
  if (!fatal.Print) {
    // The console's screen goes with the terminal's alternate screen: the terminal is
    // handed back first and the message written again where the user will see it.
    sys.Con.Suspend();
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  }
  ProgramExit(exitCode);
}

void ReportFatalIo(System& sys, int code, int64_t n, const std::string& operation, const FatalContext& fatal) {
  if (code == 0) return;
  const std::string message = "fatal io error on " + operation + "- err no " + std::to_string(code) +
                              " rec no " + std::to_string(n);
  if (!fatal.Print) {
    sys.Con.Tone(kToneHz);
    sys.Con.Pause(kToneMs);
    sys.Con.ToneOff();
    sys.Con.WriteLine();
    sys.Con.ClearWindow();
  }
  FatalExit(sys, fatal, {message});
}

void ReportFatalIo(System& sys, int code, int64_t n, const std::string& operation) {
  ReportFatalIo(sys, code, n, operation, FatalContext{});
}

void OpenTreeMap(System& sys, char drive, TreeMapFile& tree, const FatalContext& fatal,
                 const BuildOptions& options, BuildProgress& progress) {
  tree.Close();
  tree.Drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  tree.Name = DataDirTreeMapName(tree.Drive);
  int err = OpenExisting(sys, tree);
  if (err == kDosPathNotFound) {
    tree.Name = RootTreeMapName(tree.Drive);
    err = OpenExisting(sys, tree);
  }
  if (err == kDosFileNotFound) {
    BuildTreeMap(sys, tree, fatal, options, progress);
  } else if (err != kDosOk) {
    if (fatal.Restore) fatal.Restore(fatal.Context);
    if (!fatal.Print) sys.Con.ClearWindow();
    FatalContext restored = fatal;
    restored.Restore = nullptr;
    FatalExit(sys, restored, {"Fatal io error number " + std::to_string(err) + " on open of Tree File"});
  }
  tree.RefreshCount();
  tree.Seek(0);
}

}  // namespace spw
