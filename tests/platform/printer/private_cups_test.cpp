/*
 * Asks HostPrinter for its status against a real CUPS scheduler, started for the test in its own
 * folder. SetUp starts the script through a pipe and waits for it to write the scheduler's host to
 * a file; the tests put that host into their lp and admin commands. TearDown closes the pipe to
 * end it. Without cupsd the tests are skipped.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/printer/child_process.h"
#include "platform/printer/host_printer.h"
#include "platform/printer/shell_command.h"
#include "tests/platform/printer/printer_fixture.h"

namespace spw {
namespace {

using test::ReadHostFile;

constexpr char kCupsScript[] = "tests/e2e/private_cups.bash";
constexpr int kStartWaitSteps = 200;  // of 50 ms
// $PATH is left for the shell of std::system to expand; the blank at the end parts the assignment
// from the command.
constexpr char kAdminPath[] = "PATH=$PATH:/usr/sbin:/sbin ";

// A private scheduler with the queues OFFICE and DRAFT for each test, run by the shared
// script; it stops when the test closes the script's input.
class PrivateCupsTest : public test::PrinterFixture {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    if (FindExecutable("cupsd", std::string(path ? path : "") + ":/usr/sbin:/sbin").empty())
      GTEST_SKIP() << "cupsd is not installed (scripts/setup.sh installs it)";
    chmod(In(".").c_str(), 0755);  // the jobs run as lp and write below it
    test::MakeHostDir(In("cups"));
    // exec puts bash in the place of the shell that starts it, so no extra process is left between
    // the test and the script.
    server_ = StartPipeCommand(std::string("exec bash ") + kCupsScript + " serve " + In("cups") + " OFFICE DRAFT");
    ASSERT_GT(server_.Pid, 0);
    for (int i = 0; i < kStartWaitSteps && host_.empty(); ++i) {
      usleep(50'000);
      host_ = ReadHostFile(In("cups/host"));  // one line, written whole
    }
    // Drops the newline. The check for empty comes first because pop_back on an empty string is
    // undefined.
    if (!host_.empty()) host_.pop_back();
    ASSERT_FALSE(host_.empty()) << ReadHostFile(In("cups/log/error_log"));
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, when there may be no child to wait for.
    if (server_.Pid <= 0) return;
    // The close has to come before the wait: the script runs until its input ends, so waiting
    // first would hang.
    close(server_.Fd);
    WaitExitedCleanly(server_.Pid);
  }

  uint8_t StatusOf(const std::string& lpArgs) { return PrinterFor("|lp -h " + host_ + " " + lpArgs).PrinterStatus(kLpt1); }
  // A failed ASSERT leaves just this helper; the calling test goes on.
  void Admin(const std::string& command) {
    ASSERT_EQ(std::system((kAdminPath + command + " 2>/dev/null").c_str()), 0) << command;
  }

  std::string host_;

 private:
  PipeChild server_;
};

TEST_F(PrivateCupsTest, StatusIsWhetherTheQueueAcceptsJobs) {
  EXPECT_EQ(StatusOf("-d OFFICE -o raw"), kPrinterOnline);
  EXPECT_EQ(StatusOf("-d NOSUCH -o raw"), kPrinterOffline);
  EXPECT_EQ(StatusOf("-o raw"), kPrinterOffline) << "no default queue yet";
  EXPECT_EQ(PrinterFor("|lp -h 127.0.0.1:1 -d OFFICE").PrinterStatus(kLpt1), kPrinterOffline) << "no scheduler there";

  Admin("lpadmin -h " + host_ + " -d OFFICE");
  EXPECT_EQ(StatusOf("-o raw"), kPrinterOnline);

  // This printer gets its answer before the queue is closed to jobs and keeps it, while StatusOf
  // makes a new printer that has to ask again.
  HostPrinter askedBefore = PrinterFor("|lp -h " + host_ + " -d DRAFT -o raw");
  EXPECT_EQ(askedBefore.PrinterStatus(kLpt1), kPrinterOnline);
  Admin("cupsreject -h " + host_ + " DRAFT");
  EXPECT_EQ(StatusOf("-d DRAFT -o raw"), kPrinterOffline);
  EXPECT_EQ(askedBefore.PrinterStatus(kLpt1), kPrinterOnline) << "asked once per run";

  Admin("cupsdisable -h " + host_ + " OFFICE");
  EXPECT_EQ(StatusOf("-d OFFICE -o raw"), kPrinterOnline) << "a paused queue still takes jobs";
}

}  // namespace
}  // namespace spw
