#pragma once
#include <string_view>

namespace spw {

// A calendar month; Year in full (2026).
struct MonthYear {
  int Month = 1, Year = 1980;
  bool operator==(const MonthYear&) const = default;
};

// The month that lies the given number of months before (none when it is 0 or less).
MonthYear MonthsBefore(MonthYear month, int back);

// The full year of a record's two-digit year: the year of the 100 years ending with the
// current one (with 2026 current: 27-99 are 1927-1999, 00-26 are 2000-2026).
int FullYear(int twoDigitYear, int currentYear);

// The month index of a record's month: 1 for the current month, 2 for the month before;
// below 1 for a later month.
int MonthIndex(MonthYear current, MonthYear record);

// The value of a two-digit column pair: the number, or 0 with the 1-based position of the
// first character that is not a digit (0 when it is a number).
struct ColumnNumber {
  int Value = 0;
  int ErrorPosition = 0;
};
ColumnNumber ReadColumnNumber(std::string_view text);

// The month and the full year of a snapshot record's date columns (63-64 and 69-70);
// a column pair that is not a number reads as 0.
MonthYear RecordMonth(std::string_view recordText, int currentYear);

}  // namespace spw
