#include "platform/console/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace spw {
namespace {

constexpr const char* kGrowRequest = "\x1b[8;25;80t";

// A terminal of a given size on a pseudo-terminal: a child process takes it as its
// controlling terminal and runs a TerminalBackend on it, doing what body does and reporting
// what body returns; the test plays the terminal on the other side (play sees everything the
// program wrote so far and may answer on the master side).
struct PtyRun {
  std::string Output;  // all the program wrote to the terminal
  std::string Report;  // what body returned
};

using PtyBody = std::function<std::string(TerminalBackend&)>;
using PtyPlay = std::function<void(int master, const std::string& output)>;

PtyRun RunOnPty(unsigned short cols, unsigned short rows, const PtyBody& body, const PtyPlay& play) {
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
      seen = body(backend);
    }
    ssize_t ignored = write(report[1], seen.data(), seen.size());
    (void)ignored;
    _exit(0);
  }
  close(report[1]);
  // Play the terminal until the program has left it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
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
    play(master, run.Output);
  }
  for (pollfd fd{master, POLLIN, 0}; poll(&fd, 1, 0) > 0;) {  // what came just before the end
    char buf[1024];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    run.Output.append(buf, static_cast<size_t>(n));
  }
  char buf[256];
  const ssize_t n = read(report[0], buf, sizeof buf);
  if (n > 0) run.Report.assign(buf, static_cast<size_t>(n));
  close(report[0]);
  close(master);
  waitpid(child, nullptr, 0);
  return run;
}

enum class ResizeRequests { Honoured, Ignored };

// The backend's start on a terminal that honours resize requests or not; Report is
// "COLSxROWS" as the backend saw it after starting.
PtyRun RunBackendOnPty(unsigned short cols, unsigned short rows, ResizeRequests requests) {
  bool resized = false;
  return RunOnPty(
      cols, rows,
      [](TerminalBackend& backend) {
        int c = 0, r = 0, pw = 0, ph = 0;
        backend.TerminalSize(c, r, pw, ph);
        return std::to_string(c) + "x" + std::to_string(r);
      },
      [&](int master, const std::string& output) {
        if (requests == ResizeRequests::Honoured && !resized && output.find(kGrowRequest) != std::string::npos) {
          resized = true;
          winsize bigger{25, 80, 0, 0};
          ioctl(master, TIOCSWINSZ, &bigger);  // the program gets SIGWINCH
        }
      });
}

TEST(TerminalBackend, ASmallTerminalIsAskedToGrowAndGivenItsSizeBack) {
  const PtyRun run = RunBackendOnPty(70, 20, ResizeRequests::Honoured);
  EXPECT_EQ(run.Report, "80x25");
  const size_t asked = run.Output.find(kGrowRequest);
  ASSERT_NE(asked, std::string::npos);
  const size_t left = run.Output.find("\x1b[?1049l", asked);
  ASSERT_NE(left, std::string::npos);
  // The alternate screen is cleared before it is left, then the old size is given back.
  EXPECT_EQ(run.Output.compare(left - 7, 7, "\x1b[H\x1b[2J"), 0);
  EXPECT_EQ(run.Output.substr(left + 8), "\x1b[8;20;70t");
}

TEST(TerminalBackend, ATerminalThatStaysSmallKeepsItsSizeAndOnlyWidthOrHeightGrows) {
  const PtyRun run = RunBackendOnPty(100, 23, ResizeRequests::Ignored);
  EXPECT_EQ(run.Report, "100x23");
  EXPECT_NE(run.Output.find("\x1b[8;25;100t"), std::string::npos);  // wider terminals keep their width
  EXPECT_EQ(run.Output.find("\x1b[8;23;100t"), std::string::npos);  // nothing to give back
}

TEST(TerminalBackend, ALargeEnoughTerminalIsNotAskedToResize) {
  for (unsigned short rows : {24, 25}) {
    const PtyRun run = RunBackendOnPty(80, rows, ResizeRequests::Honoured);
    EXPECT_EQ(run.Report, "80x" + std::to_string(rows));
    EXPECT_EQ(run.Output.find("\x1b[8;"), std::string::npos);
  }
}

// A terminal that leaves a query unanswered (as tmux does the pixel mouse mode) but answers
// the device attributes: the probe ends with that answer, not at its timeout, and a key typed
// before the answer is still read.
TEST(TerminalBackend, AProbeEndsAtTheDeviceAttributesAnswer) {
  bool answered = false;
  const PtyRun run = RunOnPty(
      80, 25,
      [](TerminalBackend& backend) {
        std::vector<std::string> answers;
        const auto start = std::chrono::steady_clock::now();
        const bool ended = backend.ProbeTerminal({"\x1b[?1016$p"}, answers, 3000);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        InputEvent key;
        const bool typed = backend.NextEvent(key, 1000) && key.Char == 'x';
        return std::string(ended ? "ended" : "timed out") + (ms < 1500 ? " quickly " : " slowly ") +
               std::to_string(answers.size()) + (typed ? " x" : " no key");
      },
      [&](int master, const std::string& output) {
        if (answered || output.find("\x1b[?1016$p\x1b[c") == std::string::npos) return;
        answered = true;
        const std::string reply = "x\x1b[?62;22c";
        ASSERT_EQ(write(master, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
      });
  EXPECT_EQ(run.Report, "ended quickly 1 x");
}

}  // namespace
}  // namespace spw
