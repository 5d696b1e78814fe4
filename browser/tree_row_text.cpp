#include "browser/tree_row_text.h"

#include <cstdio>

#include "common/number_text.h"

namespace spw {

namespace {

constexpr size_t kNameColumns = 20;
constexpr int kSizeWidth = 12;
constexpr int kFilesWidth = 6;
constexpr int kDirsWidth = 4;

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

std::string TreeRowText(const TreeRecord& rec, int64_t diskSize) {
  std::string name = rec.Name + AttributeMark(rec.AttrChar);
  name.resize(kNameColumns, ' ');
  std::string dirs = rec.BranchDirCount > 1 ? NumberText(rec.BranchDirCount, kDirsWidth) : std::string(kDirsWidth, ' ');
  return " " + name + NumberText(rec.OwnSize, kSizeWidth) + " " + rec.CumSizeText + " " +
         NumberText(rec.FileCount, kFilesWidth) + "     " + PercentText(rec.OwnSize, diskSize) + "%   " + dirs;
}

std::string TotalsText(int64_t size, int64_t used, int64_t free) {
  return "Total " + NumberText(size, 0) + " - Current Used " + NumberText(used, 0) + " = Free " + NumberText(free, 0);
}

std::string ReportTotalsText(int64_t size, int64_t used, int64_t free) {
  return "Disk Size  " + NumberText(size, 0) + " -  Total Used  " + NumberText(used, 0) + " = Free Space  " +
         NumberText(free, 0);
}

}  // namespace spw
