#pragma once
#include <string>

namespace spw {

class ReportLines;

// The directory a line of a report names: the group the line belongs to ("Files added to
// directory C:\DOCS", "Files deleted from directory ...", "Files changed in directory ...":
// the nearest such line at or above it), or, in a directory summary, the directory at the
// end of its line. "C:" for a drive's root; empty when the line belongs to none (a report's
// heading, the summary).
std::string ReportLineDirectory(const ReportLines& lines, size_t line);

}  // namespace spw
