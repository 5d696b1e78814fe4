#include "drill/swap_launcher.h"

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"

namespace spw {

std::string SwapLauncher::CheckFile() const { return std::string(1, sys_.Drives.CurrentDrive()) + ":\\SPWKSWAP.TMP"; }

bool SwapLauncher::Initialise(const std::string&) {
  // A file of that name that is already there is not the launcher's: it is left alone.
  if (FileExists(sys_.Drives, CheckFile())) return true;
  DosFile check;
  if (check.Create(sys_.Drives, sys_.Time, CheckFile()) == kDosOk) {
    madeCheckFile_ = true;
    (void)check.Close();  // an empty file: being there is all it says
  }
  return true;  // a root that cannot be written needs no check file: nothing is swapped
}

int SwapLauncher::RunWithSwap(const std::string& program, const std::string& argument) {
  int exitCode = 0;
  return sys_.Exec.Run(program, {argument}, exitCode);
}

void SwapLauncher::ShutDown() {
  // Best effort: a check file left behind only says a launch was under way.
  if (madeCheckFile_ && FileExists(sys_.Drives, CheckFile())) (void)DeleteFile(sys_.Drives, CheckFile());
  madeCheckFile_ = false;
}

int RunWithSwap(System& sys, const std::string& program, const std::string& argument, const std::string& swapBaseName) {
  SwapLauncher launcher(sys);
  if (!launcher.Initialise(swapBaseName)) return kDosNotEnoughMemory;
  const int code = launcher.RunWithSwap(program, argument);
  launcher.ShutDown();
  return code;
}

}  // namespace spw
