#include "platform/printer/host_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/platform/printer/printer_fixture.h"

namespace spw {
namespace {

using test::ReadHostFile;
using test::WriteHostFile;

// Lines as a report sends them, a form feed, and every byte value once.
std::string PrintedBytes() {
  std::string bytes = "Directory Tree\r\n\xC9\xCD\xBB total\r\n\x0C";
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

bool SigpipePending() {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

bool SigpipeBlockedNow() {
  sigset_t mask;
  sigemptyset(&mask);
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

class HostPrinterTest : public test::PrinterFixture {};

TEST_F(HostPrinterTest, FileTargetIsAppendedToJobByJob) {
  const std::string file = In("lpt1.prn");
  HostPrinter printer = PrinterFor(file);
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_NE(access(file.c_str(), F_OK), 0) << "asking the status makes no file";

  WriteHostFile(file, "EARLIER\r\n");
  ASSERT_EQ(printer.OpenJob(), PrintResult::kOk);
  EXPECT_EQ(printer.OpenJob(), PrintResult::kOpenFailed) << "one job at a time";
  EXPECT_EQ(printer.Write("ONE\r\n"), PrintResult::kOk);
  EXPECT_EQ(printer.Write("\x0C"), PrintResult::kOk);
  EXPECT_EQ(printer.CloseJob(), PrintResult::kOk);
  ASSERT_EQ(printer.OpenJob(), PrintResult::kOk);
  EXPECT_EQ(printer.Write(PrintedBytes()), PrintResult::kOk);
  EXPECT_EQ(printer.CloseJob(), PrintResult::kOk);

  EXPECT_EQ(ReadHostFile(file), "EARLIER\r\nONE\r\n\x0C" + PrintedBytes());
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_EQ(printer.Write("late"), PrintResult::kWriteFailed) << "no job open";
}

TEST_F(HostPrinterTest, StatusOfFileTargets) {
  const std::string fifo = In("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  test::MakeHostDir(In("folder"));
  struct Case {
    std::string Target;
    uint8_t Status;
  };
  const Case cases[] = {
      {In("new.prn"), kPrinterOnline},
      {"/dev/null", kPrinterOnline},
      {"/dev/full", kPrinterOnline},           // opens; the writes fail
      {In("missing/lpt1.prn"), kPrinterOffline},
      {In("folder"), kPrinterOffline},
      {fifo, kPrinterOffline},                 // nobody reads it: no wait either
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterFor(c.Target).PrinterStatus(kLpt1), c.Status) << c.Target;
}

TEST_F(HostPrinterTest, FileThatCannotBeOpenedOrWrittenFailsTheJob) {
  HostPrinter missing = PrinterFor(In("missing/lpt1.prn"));
  EXPECT_EQ(missing.OpenJob(), PrintResult::kOpenFailed);
  EXPECT_EQ(missing.Write("x"), PrintResult::kWriteFailed);

  HostPrinter full = PrinterFor("/dev/full");
  ASSERT_EQ(full.OpenJob(), PrintResult::kOk);
  EXPECT_EQ(full.Write("LINE\r\n"), PrintResult::kWriteFailed);
  EXPECT_EQ(full.Write("LINE\r\n"), PrintResult::kWriteFailed);
  EXPECT_EQ(full.CloseJob(), PrintResult::kWriteFailed);
  ASSERT_EQ(full.OpenJob(), PrintResult::kOk) << "a new job starts afresh";
  EXPECT_EQ(full.CloseJob(), PrintResult::kOk);
}

TEST_F(HostPrinterTest, Lpt2AndLpt3AreNeverReady) {
  for (const std::string& target : {In("lpt1.prn"), std::string("|cat > /dev/null"), std::string()}) {
    HostPrinter printer = PrinterFor(target);
    EXPECT_EQ(printer.PrinterStatus(1), kPrinterOffline) << target;
    EXPECT_EQ(printer.PrinterStatus(2), kPrinterOffline) << target;
    EXPECT_EQ(printer.PrinterStatus(3), kNoPortStatus) << target;
    EXPECT_EQ(printer.PrinterStatus(-1), kNoPortStatus) << target;
  }
}

TEST_F(HostPrinterTest, NoPrinterWithoutSettingOrSpooler) {
  HostPrinter printer(MapEnvironment({{"PATH", Bin()}}));
  EXPECT_EQ(printer.Target().Kind, Lpt1Kind::kNone);
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOffline);
  EXPECT_EQ(printer.OpenJob(), PrintResult::kNoPrinter);
  EXPECT_EQ(printer.Write("x"), PrintResult::kWriteFailed);
}

TEST_F(HostPrinterTest, PipeGetsTheExactBytesOneCommandPerJob) {
  const std::string out = In("piped.bin");
  HostPrinter printer = PrinterFor("|cat >> " + out);
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  for (int job = 0; job < 2; ++job) {
    ASSERT_EQ(printer.OpenJob(), PrintResult::kOk);
    EXPECT_EQ(printer.Write(PrintedBytes()), PrintResult::kOk);
    EXPECT_EQ(printer.Write("END\r\n"), PrintResult::kOk);
    EXPECT_EQ(printer.CloseJob(), PrintResult::kOk);
    EXPECT_EQ(ReadHostFile(out).size(), (job + 1) * (PrintedBytes().size() + 5)) << "the job is complete at its close";
  }
  EXPECT_EQ(ReadHostFile(out), PrintedBytes() + "END\r\n" + PrintedBytes() + "END\r\n");
}

TEST_F(HostPrinterTest, StatusOfPipeTargetsIsWhetherTheProgramExists) {
  WriteHostFile(In("not-executable"), "#!/bin/sh\n");
  AddScript("myprint", "cat > /dev/null");
  struct Case {
    std::string Command;
    uint8_t Status;
  };
  const Case cases[] = {
      {"cat > /dev/null", kPrinterOnline},
      {"myprint", kPrinterOnline},                    // found on the environment's PATH
      {Bin() + "/myprint -x", kPrinterOnline},
      {"LANG=C myprint", kPrinterOnline},
      {"no-such-print-program -o raw", kPrinterOffline},
      {Bin() + "/no-such-program", kPrinterOffline},
      {In("not-executable"), kPrinterOffline},
      {"LANG=C", kPrinterOffline},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterFor("|" + c.Command).PrinterStatus(kLpt1), c.Status) << c.Command;
}

TEST_F(HostPrinterTest, CommandThatEndsEarlyFailsTheWritesWithoutSigpipe) {
  const std::string chunk(64 * 1024, 'x');
  for (const char* command : {"|exit 3", "|true", "|head -c 10 > /dev/null"}) {
    HostPrinter printer = PrinterFor(command);
    ASSERT_EQ(printer.OpenJob(), PrintResult::kOk) << command;
    PrintResult result = PrintResult::kOk;
    for (int i = 0; i < 64 && result == PrintResult::kOk; ++i) result = printer.Write(chunk);
    EXPECT_EQ(result, PrintResult::kWriteFailed) << command;
    EXPECT_EQ(printer.Write("more"), PrintResult::kWriteFailed) << command;
    EXPECT_EQ(printer.CloseJob(), PrintResult::kWriteFailed) << command;
    EXPECT_FALSE(SigpipePending()) << command;
    EXPECT_FALSE(SigpipeBlockedNow()) << command;
  }
}

TEST_F(HostPrinterTest, CommandThatFailsAfterReadingFailsTheJob) {
  HostPrinter printer = PrinterFor("|cat > /dev/null; exit 4");
  ASSERT_EQ(printer.OpenJob(), PrintResult::kOk);
  EXPECT_EQ(printer.Write("LINE\r\n"), PrintResult::kOk);
  EXPECT_EQ(printer.CloseJob(), PrintResult::kJobFailed);
}

TEST_F(HostPrinterTest, CommandOutputStaysOffTheScreen) {
  // The program's own output and errors go to a file while the job runs.
  const std::string captured = In("screen.txt");
  const int saved[2] = {dup(STDOUT_FILENO), dup(STDERR_FILENO)};
  const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, STDOUT_FILENO);
  dup2(file, STDERR_FILENO);
  PrintResult result;
  {
    HostPrinter printer = PrinterFor("|cat; echo request id is Q-1; echo warning >&2");
    printer.OpenJob();
    printer.Write("LINE\r\n");
    result = printer.CloseJob();
  }
  dup2(saved[0], STDOUT_FILENO);
  dup2(saved[1], STDERR_FILENO);
  close(saved[0]);
  close(saved[1]);
  close(file);
  EXPECT_EQ(result, PrintResult::kOk);
  EXPECT_EQ(ReadHostFile(captured), "");
}

}  // namespace
}  // namespace spw
