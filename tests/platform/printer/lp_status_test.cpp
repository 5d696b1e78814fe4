/*
 * Checks how HostPrinter works out the status of LPT1 when its setting pipes jobs to lp. Scripts
 * take the place of the spooler's commands, and the lpstat one appends a line to a log when it
 * runs. The tests compare the status with that log, which fixes both the answer and the number and
 * form of the questions asked.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/printer/host_printer.h"
#include "tests/platform/printer/printer_fixture.h"

namespace spw {
namespace {

using test::ReadHostFile;

// lp and lpstat stand-ins in bin/: lpstat logs its locale, its CUPS_SERVER and arguments and answers for
// two queues, OFFICE accepting jobs and DRAFT rejecting them, OFFICE being the default.
class LpStatusTest : public test::PrinterFixture {
 protected:
  LpStatusTest() {
    AddScript("lp", "cat > /dev/null");
    // The blanks put round $* let the pattern find -d as a whole word even when it is the first
    // argument.
    AddScript("lpstat", "echo \"$LC_ALL:${CUPS_SERVER:-} $*\" >> " + Calls() +
                            "\n"
                            "case \" $* \" in *\" -d \"*) echo 'system default destination: OFFICE';; esac\n"
                            "echo 'DRAFT not accepting requests since Mon 01 Jan 2024 -'\n"
                            "echo '\tRejecting Jobs'\n"
                            "echo 'OFFICE accepting requests since Mon 01 Jan 2024'");
  }
  std::string Calls() const { return In("lpstat.calls"); }
};

TEST_F(LpStatusTest, QueueThatAcceptsJobsIsOnline) {
  struct Case {
    const char* Command;
    uint8_t Status;
    const char* LpstatCall;
  };
  // Without -d the call also asks for the default, learns OFFICE and finds it accepting. NOSUCH is
  // in no answer line, so it counts as offline. The last case passes CUPS_SERVER on but has
  // LC_ALL=de_DE replaced by C.
  const Case cases[] = {
      {"lp -o raw", kPrinterOnline, "C: -d -a\n"},
      {"lp -d OFFICE -o raw", kPrinterOnline, "C: -a OFFICE\n"},
      {"lp -d DRAFT -o raw", kPrinterOffline, "C: -a DRAFT\n"},
      {"lp -h print.lan:631 -d NOSUCH", kPrinterOffline, "C: -h print.lan:631 -a NOSUCH\n"},
      {"CUPS_SERVER=print.lan LC_ALL=de_DE lp -o raw 2>/dev/null", kPrinterOnline, "C:print.lan -d -a\n"},
  };
  for (const Case& c : cases) {
    // The script appends, so the line of the case before has to go first.
    std::remove(Calls().c_str());
    EXPECT_EQ(PrinterFor(std::string("|") + c.Command).PrinterStatus(kLpt1), c.Status) << c.Command;
    EXPECT_EQ(ReadHostFile(Calls()), c.LpstatCall) << c.Command;
  }
}

TEST_F(LpStatusTest, SchedulerIsAskedOncePerRun) {
  HostPrinter printer = PrinterFor("|lp -d OFFICE -o raw");
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_EQ(ReadHostFile(Calls()), "C: -a OFFICE\n");
}

// A refusal is not kept: the user who was told to try again finds the queue taking jobs.
TEST_F(LpStatusTest, SchedulerIsAskedAgainAfterARefusal) {
  HostPrinter printer = PrinterFor("|lp -d DRAFT -o raw");
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOffline);
  // The new script logs without the locale prefix, which tells its line from the first script's.
  AddScript("lpstat", "echo \"$*\" >> " + Calls() + "\necho 'DRAFT accepting requests since Mon 01 Jan 2024'");
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_EQ(ReadHostFile(Calls()), "C: -a DRAFT\n-a DRAFT\n");
}

TEST_F(LpStatusTest, LpstatBesideLpOrNone) {
  MapEnvironment system;
  // PATH leads nowhere, so lpstat has to be found through the folder in lp's own path.
  system.Set("PATH", "/nonexistent");
  system.Set("SPW_LPT1", "|" + Bin() + "/lp -d OFFICE");
  EXPECT_EQ(HostPrinter(system).PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_EQ(ReadHostFile(Calls()), "C: -a OFFICE\n");

  // PATH is now bin/ alone, so a system lpstat cannot answer in place of the removed one.
  std::remove((Bin() + "/lpstat").c_str());
  MapEnvironment bare({{"PATH", Bin()}});
  bare.Set("SPW_LPT1", "|lp -d OFFICE");
  EXPECT_EQ(HostPrinter(bare).PrinterStatus(kLpt1), kPrinterOffline);
}

}  // namespace
}  // namespace spw
