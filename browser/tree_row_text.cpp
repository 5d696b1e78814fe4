#include "browser/tree_row_text.h"

#include <algorithm>
#include <cstdio>

#include "common/number_text.h"

namespace spw {

namespace {

constexpr size_t kNameColumns = 20;
constexpr int kSizeWidth = 12;
constexpr int kFilesWidth = 6;
constexpr int kDirsWidth = 4;
constexpr size_t kPercentGap = 5;  // blanks between the file count and the percent
constexpr size_t kDirsGap = 3;     // blanks between "%" and the directory count
constexpr size_t kMinGap = 1;

}  // namespace

std::string AttributeMark(const std::string& attrChar) {
  if (attrChar.size() != 1) return " ?";
  auto b = static_cast<uint8_t>(attrChar[0]);
  if (b == 0x10 || b == 0x20) return " ";
  bool archive = (b & 0xF8) == 0x30;
  if (!archive && (b & 0xF8) != 0x10) return " ?";
  std::string letters = archive ? "A" : "";
  // The combinations read H before R, and R before S.
  bool r = b & 0x01, h = b & 0x02, s = b & 0x04;
  if (h) letters += "H";
  if (r) letters += "R";
  if (s) letters += "S";
  return " (" + letters + ")";
}

std::string PercentText(int64_t ownSize, int64_t diskSize) {
  double share = diskSize > 0 ? static_cast<double>(ownSize) / static_cast<double>(diskSize) * 100.0 : 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%5.2f", share);
  return buf;
}

std::string TreeRowText(const TreeRecord& rec, int64_t diskSize) { return TreeRowText(rec, diskSize, std::string::npos); }

std::string TreeRowText(const TreeRecord& rec, int64_t diskSize, size_t width) {
  std::string name = rec.Name + AttributeMark(rec.AttrChar);
  name.resize(kNameColumns, ' ');
  const std::string lead = " " + name + NumberText(rec.OwnSize, kSizeWidth) + " " + rec.CumSizeText + " " +
                           NumberText(rec.FileCount, kFilesWidth);
  const std::string percent = PercentText(rec.OwnSize, diskSize) + "%";
  const bool hasDirs = rec.BranchDirCount > 1;
  const std::string dirs = hasDirs ? NumberText(rec.BranchDirCount, kDirsWidth) : std::string(kDirsWidth, ' ');
  size_t percentGap = kPercentGap, dirsGap = kDirsGap;
  // A row whose long values would run past the width gives up the blanks of its two gaps
  // (the one before the percent first, one blank kept in each) before anything is cut, so
  // that its figures stay whole. Blanks at the row's end are no reason to close up.
  const size_t shown = lead.size() + percentGap + percent.size() + (hasDirs ? dirsGap + dirs.size() : 0);
  size_t overflow = shown > width ? shown - width : 0;
  for (size_t* gap : {&percentGap, &dirsGap}) {
    size_t take = std::min(overflow, *gap - kMinGap);
    *gap -= take;
    overflow -= take;
  }
  return lead + std::string(percentGap, ' ') + percent + std::string(dirsGap, ' ') + dirs;
}

std::string TotalsText(int64_t size, int64_t used, int64_t free) {
  return "Total " + NumberText(size, 0) + " - Current Used " + NumberText(used, 0) + " = Free " + NumberText(free, 0);
}

std::string ReportTotalsText(int64_t size, int64_t used, int64_t free) {
  return "Disk Size  " + NumberText(size, 0) + " -  Total Used  " + NumberText(used, 0) + " = Free Space  " +
         NumberText(free, 0);
}

}  // namespace spw
