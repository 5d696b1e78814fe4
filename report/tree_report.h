#pragma once
#include "browser/tree_commands.h"

namespace spw {

struct BrowserState;
class Printer;

// Messages of a report that does not go out.
inline constexpr char kPrinterNotOnline[] = "Printer NOT ONLINE. Please try again!";
inline constexpr char kPrinterFailed[] = "Printer ERROR. The Report is not complete!";

// The whole tree-map of the open tree on LPT1, one line per directory, with the heading,
// the totals and the disk summary. From the tree screen it asks about the line characters
// and for a machine name and shows a failure in a box; the unattended run (first parameter
// PRINT) asks nothing, prints plain characters and only returns a failure. The tree screen
// is left as it was but for its status line, which is drawn again.
PrintOutcome PrintTreeReport(BrowserState& s, Printer& printer);

}  // namespace spw
