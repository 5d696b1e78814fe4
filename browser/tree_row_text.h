#pragma once
#include <cstdint>
#include <string>

#include "tree/tree_record.h"

namespace spw {

// The mark after a directory's name for its attribute byte: " " for a plain directory
// (10h) and the root (20h), " (AHRS)" style for the others, " ?" for anything else.
std::string AttributeMark(const std::string& attrChar);

// The directory's own share of the disk, right-aligned in 5 columns with 2 decimals;
// 0.00 when the disk size is not known (0).
std::string PercentText(int64_t ownSize, int64_t diskSize);

// One list row as written from column 4 of the screen: name and mark in 20 columns, own
// size, stored cumulative size, file count, percent of disk, branch directory count.
// Long values push the rest of the row to the right.
std::string TreeRowText(const TreeRecord& rec, int64_t diskSize);
// The same row for a window of `width` columns: a row that would run past it first closes
// up the blanks before the percent, then those after "%" (one blank stays in each); only a
// row still too long after that runs past the width (the caller cuts it there).
std::string TreeRowText(const TreeRecord& rec, int64_t diskSize, size_t width);

// The totals line of the screen and the totals text kept for the printed report.
std::string TotalsText(int64_t size, int64_t used, int64_t free);
std::string ReportTotalsText(int64_t size, int64_t used, int64_t free);

}  // namespace spw
