/*
 * Takes the in-memory printer through a good job, a refused open and a job that fails part way, in
 * one sequence because the final job list depends on all of them.
 */
#include "platform/printer/memory_printer.h"

#include <gtest/gtest.h>

namespace spw {
namespace {

TEST(MemoryPrinter, KeepsJobsAndFailsAsTold) {
  MemoryPrinter printer;
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterOnline);
  EXPECT_EQ(printer.PrinterStatus(1), kPrinterOffline);
  printer.SetLpt1Status(kPrinterNotConnected);
  EXPECT_EQ(printer.PrinterStatus(kLpt1), kPrinterNotConnected);

  ASSERT_EQ(printer.OpenJob(), PrintResult::kOk);
  EXPECT_EQ(printer.Write("A\r\n"), PrintResult::kOk);
  EXPECT_EQ(printer.OpenJobBytes(), "A\r\n");
  EXPECT_EQ(printer.CloseJob(), PrintResult::kOk);

  printer.FailNextOpen();
  EXPECT_EQ(printer.OpenJob(), PrintResult::kOpenFailed);
  // The limit counts bytes: BC uses two of the four, DEF gets D and E in and fails at F. The
  // failed job is still kept, as BCDE.
  printer.FailWritesAfter(4);
  ASSERT_EQ(printer.OpenJob(), PrintResult::kOk);
  EXPECT_EQ(printer.Write("BC"), PrintResult::kOk);
  EXPECT_EQ(printer.Write("DEF"), PrintResult::kWriteFailed);
  EXPECT_EQ(printer.Write("G"), PrintResult::kWriteFailed);
  EXPECT_EQ(printer.CloseJob(), PrintResult::kWriteFailed);

  EXPECT_EQ(printer.Jobs(), (std::vector<std::string>{"A\r\n", "BCDE"}));
  EXPECT_FALSE(printer.JobOpen());
}

}  // namespace
}  // namespace spw
