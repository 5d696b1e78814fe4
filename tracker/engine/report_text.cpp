#include "tracker/engine/report_text.h"

#include <limits>

namespace spw {

namespace {
constexpr size_t kValueColumn = 23;
constexpr size_t kValueEndColumn = 34;
constexpr size_t kStandardColonIndex = 21;  // column 22
}  // namespace

int64_t DigitsValue(std::string_view text) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    const int d = c - '0';
    if (v > (kMax - d) / 10) return kMax;
    v = v * 10 + d;
  }
  return v;
}

std::string TwoDigits(unsigned v) {
  if (v > 1900) v -= 1900;
  // The century is taken off as often as needed, so that years from 2100 on keep two
  // digits as well.
  while (v >= 100) v -= 100;
  std::string s = std::to_string(v);
  if (s.size() == 1) s.insert(s.begin(), '0');
  return s;
}

std::string FormatDate(int month, int day, int year) {
  return TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(year);
}

std::string FormatTime(int hour, int minute) { return TwoDigits(hour) + ":" + TwoDigits(minute); }

std::string SummaryValueText(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == kStandardColonIndex && line.size() <= kValueEndColumn) {
    return std::string(line.substr(kValueColumn - 1, kValueEndColumn - kValueColumn + 1));
  }
  if (colon == std::string_view::npos) {
    if (line.size() < kValueColumn) return {};
    return std::string(line.substr(kValueColumn - 1, kValueEndColumn - kValueColumn + 1));
  }
  return std::string(line.substr(colon + 1));
}

}  // namespace spw
