#include "drill/browse_file.h"

#include <limits.h>
#include <sys/stat.h>

#include "drill/drill_session.h"
#include "drill/find_on_path.h"
#include "drill/swap_launcher.h"
#include "drill/waiting_key.h"
#include "platform/console/console.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/host_path.h"
#include "platform/dos/launcher.h"
#include "textui/screen_services.h"

namespace spw {

namespace {

const char* const kDefaultBrowser = "less";
const char* const kSwapBaseName = "swapfile";

// Host text (a path, a name) as its glyphs in any script.
void WriteHostLine(TextScreen& screen, const std::string& text) {
  screen.WriteUtf8(text);
  screen.WriteLine();
}

void ClearScreen(TextScreen& screen) {
  screen.SetWindow(1, 1, screen.Columns(), kScreenRows);
  screen.ClearWindow();
}

void WaitForEnter(Console& con) {
  while (NextKey(con) != '\r') {
  }
}

int Launch(System& sys, const DrilledDirectory& dir, const std::string& program, const std::string& target) {
  sys.Con.Suspend();
  int exitCode = 0;
  int code = dir.Handle ? sys.Exec.RunIn(dir.Handle->Fd(), program, {target}, exitCode)
                        : sys.Exec.Run(program, {target}, exitCode);
  if (code != kDosOk) code = RunWithSwap(sys, program, target, kSwapBaseName);
  sys.Con.Resume();
  return code;
}

void LaunchFailedScreen(Console& con, const std::string& browser, const std::string& program,
                        const std::string& target, int code) {
  ClearScreen(con.Screen());
  WriteHostLine(con.Screen(), "Unsuccessfully tried to execute \"" + browser + "\"");
  WriteHostLine(con.Screen(), "in " + program + " for " + target);
  con.Screen().WriteLine("Dos error = " + std::to_string(code));
  con.Screen().WriteLine();
  con.Screen().WriteLine();
  con.Screen().WriteLine("Hit enter to continue.");
  WaitForEnter(con);
}

void NotFoundScreen(Console& con, const std::string& browser) {
  ClearScreen(con.Screen());
  WriteHostLine(con.Screen(), "Could not locate \"" + browser + "\" along your path");
  WriteHostLine(con.Screen(), "Please put " + browser + " in a directory in your path.");
  con.Screen().WriteLine("Hit enter to continue...");
  WaitForEnter(con);
}

}  // namespace

std::string BrowserName(const std::string& setting) { return setting.empty() ? kDefaultBrowser : setting; }

void BrowseFile(DrillSession& s, const FileEntry& entry) {
  Console& con = s.Sys.Con;
  const std::string browser = BrowserName(s.Sys.Env.EnvValue("SPWBR"));
  ClearScreen(con.Screen());
  std::string target = JoinHostPath(s.Dir.Host, entry.HostName);
  std::string program;
  if (!FindOnPath(s.Sys, browser, program)) {
    NotFoundScreen(con, browser);
    return;
  }
  // The browser starts in the listed folder and gets the full path while that still names
  // the listed file; otherwise the name in that folder ("./NAME": a path too long for the
  // host, or a folder on the way replaced since).
  if (s.Dir.Handle) {
    if (const int err = CheckListedEntry(*s.Dir.Handle, entry.HostName, entry.Inode)) {
      LaunchFailedScreen(con, browser, program, target, err);
      return;
    }
    struct stat st {};
    if (target.size() >= PATH_MAX || lstat(target.c_str(), &st) != 0 || (entry.Inode != 0 && st.st_ino != entry.Inode) ||
        static_cast<uint64_t>(st.st_dev) != s.Dir.Handle->Device())
      target = "./" + entry.HostName;
  }
  const int code = Launch(s.Sys, s.Dir, program, target);
  if (code != kDosOk) LaunchFailedScreen(con, browser, program, target, code);
}

}  // namespace spw
