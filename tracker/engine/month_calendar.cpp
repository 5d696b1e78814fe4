#include "tracker/engine/month_calendar.h"

#include <string_view>

namespace spw {
namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kCentury = 100;
constexpr size_t kMonthColumn = 63, kYearColumn = 69;  // 1-based, two characters each

std::string_view ColumnPair(std::string_view text, size_t column) {
  if (text.size() < column) return {};
  return text.substr(column - 1, 2);
}

}  // namespace

MonthYear MonthsBefore(MonthYear month, int back) {
  if (back <= 0) return month;
  const int serial = month.Year * kMonthsPerYear + (month.Month - 1) - back;
  return {serial % kMonthsPerYear + 1, serial / kMonthsPerYear};
}

int FullYear(int twoDigitYear, int currentYear) {
  const int century = currentYear - currentYear % kCentury;
  return twoDigitYear > currentYear % kCentury ? century - kCentury + twoDigitYear : century + twoDigitYear;
}

int MonthIndex(MonthYear current, MonthYear record) {
  return (current.Year - record.Year) * kMonthsPerYear + current.Month - record.Month + 1;
}

ColumnNumber ReadColumnNumber(std::string_view text) {
  if (text.empty()) return {0, 1};
  int value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return {0, static_cast<int>(i) + 1};
    value = value * 10 + (text[i] - '0');
  }
  return {value, 0};
}

MonthYear RecordMonth(std::string_view recordText, int currentYear) {
  const int month = ReadColumnNumber(ColumnPair(recordText, kMonthColumn)).Value;
  const int yy = ReadColumnNumber(ColumnPair(recordText, kYearColumn)).Value;
  return {month, FullYear(yy, currentYear)};
}

}  // namespace spw
