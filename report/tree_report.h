#pragma once
#include <string>

#include "common/attendance.h"

namespace spw {

struct KeyReader;
struct OpenTree;
class Printer;
struct ServiceColors;
struct System;

// Messages of a report that does not go out.
inline constexpr char kPrinterNotOnline[] = "Printer NOT ONLINE. Please try again!";
inline constexpr char kPrinterFailed[] = "Printer ERROR. The Report is not complete!";

// How a printed report ended: Failure holds the message of a report that did not go out
// whole (the printer not online, a write error), empty when it did (a cancelled one too).
struct PrintOutcome {
  std::string Failure;
};

// What the report works with: the console, drives and clock, the dialogs' colours and key
// reader, and the printer.
struct ReportTools {
  System& Sys;
  const ServiceColors& Services;
  KeyReader& Keys;
  Printer& Out;
};

// The whole tree-map of the open tree on LPT1, one line per directory, with the heading,
// the totals and the disk summary. Attended, it asks about the line characters and for a
// machine name and shows a failure in a box; unattended (from a scheduler) it asks
// nothing, prints plain characters and only returns a failure. The screen is left as it
// was but for the bottom line, which shows how to cancel.
PrintOutcome PrintTreeReport(const ReportTools& tools, OpenTree& tree, Attendance attendance);

}  // namespace spw
