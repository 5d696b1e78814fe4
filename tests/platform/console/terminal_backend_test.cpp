#include "platform/console/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace spw {
namespace {

constexpr const char* kGrowRequest = "\x1b[8;25;80t";

// A terminal of a given size on a pseudo-terminal: a child process takes it as its
// controlling terminal and runs a TerminalBackend on it; the test plays the terminal on the
// other side and, when it honours resize requests, takes the size asked for.
struct PtyRun {
  std::string Output;   // all the program wrote to the terminal
  std::string SizeSeen;  // "COLSxROWS" as the backend saw it after starting
};

enum class ResizeRequests { Honoured, Ignored };

PtyRun RunBackendOnPty(unsigned short cols, unsigned short rows, ResizeRequests requests) {
  PtyRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const std::string slaveName = ptsname(master);
  winsize size{rows, cols, 0, 0};
  ioctl(master, TIOCSWINSZ, &size);
  int report[2];
  if (pipe(report) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    close(report[0]);
    setsid();
    const int slave = open(slaveName.c_str(), O_RDWR);
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    std::string seen;
    {
      TerminalOptions options;
      options.Mouse = false;
      TerminalBackend backend(options);
      int c = 0, r = 0, pw = 0, ph = 0;
      backend.TerminalSize(c, r, pw, ph);
      seen = std::to_string(c) + "x" + std::to_string(r);
    }
    ssize_t ignored = write(report[1], seen.data(), seen.size());
    (void)ignored;
    _exit(0);
  }
  close(report[1]);
  // Play the terminal until the program has left it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool resized = false;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 50) <= 0) {
      if (waitpid(child, nullptr, WNOHANG) == child) break;
      continue;
    }
    char buf[1024];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    run.Output.append(buf, static_cast<size_t>(n));
    if (requests == ResizeRequests::Honoured && !resized && run.Output.find(kGrowRequest) != std::string::npos) {
      resized = true;
      winsize bigger{25, 80, 0, 0};
      ioctl(master, TIOCSWINSZ, &bigger);  // the program gets SIGWINCH
    }
  }
  for (pollfd fd{master, POLLIN, 0}; poll(&fd, 1, 0) > 0;) {  // what came just before the end
    char buf[1024];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    run.Output.append(buf, static_cast<size_t>(n));
  }
  char buf[64];
  const ssize_t n = read(report[0], buf, sizeof buf);
  if (n > 0) run.SizeSeen.assign(buf, static_cast<size_t>(n));
  close(report[0]);
  close(master);
  waitpid(child, nullptr, 0);
  return run;
}

TEST(TerminalBackend, ASmallTerminalIsAskedToGrowAndGivenItsSizeBack) {
  const PtyRun run = RunBackendOnPty(70, 20, ResizeRequests::Honoured);
  EXPECT_EQ(run.SizeSeen, "80x25");
  const size_t asked = run.Output.find(kGrowRequest);
  ASSERT_NE(asked, std::string::npos);
  const size_t left = run.Output.find("\x1b[?1049l", asked);
  ASSERT_NE(left, std::string::npos);
  // The alternate screen is cleared before it is left, then the old size is given back.
  EXPECT_EQ(run.Output.compare(left - 7, 7, "\x1b[H\x1b[2J"), 0);
  EXPECT_EQ(run.Output.substr(left + 8), "\x1b[8;20;70t");
}

TEST(TerminalBackend, ATerminalThatStaysSmallKeepsItsSizeAndOnlyWidthOrHeightGrows) {
  const PtyRun run = RunBackendOnPty(100, 24, ResizeRequests::Ignored);
  EXPECT_EQ(run.SizeSeen, "100x24");
  EXPECT_NE(run.Output.find("\x1b[8;25;100t"), std::string::npos);  // wider terminals keep their width
  EXPECT_EQ(run.Output.find("\x1b[8;24;100t"), std::string::npos);  // nothing to give back
}

TEST(TerminalBackend, ALargeEnoughTerminalIsNotAskedToResize) {
  const PtyRun run = RunBackendOnPty(80, 25, ResizeRequests::Honoured);
  EXPECT_EQ(run.SizeSeen, "80x25");
  EXPECT_EQ(run.Output.find("\x1b[8;"), std::string::npos);
}

}  // namespace
}  // namespace spw
