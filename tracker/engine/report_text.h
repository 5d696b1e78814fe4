#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace spw {

// The number formed by the decimal digits of the text in order; every other character is
// skipped; no digits give 0. Saturates at the largest int64 value.
int64_t DigitsValue(std::string_view text);

// Two-digit text of a date or time part: a year above 1900 loses 1900, then the century;
// one digit gets a leading "0" (1993 -> 93, 2000 -> 00, month 7 -> 07).
std::string TwoDigits(unsigned v);
// "MM/DD/YY" and "HH:MM".
std::string FormatDate(int month, int day, int year);
std::string FormatTime(int hour, int minute);

// The value text of a summary line: columns 23-34 when the line keeps the standard
// columns (the colon in column 22 and nothing after column 34); otherwise everything
// after the first colon, so that values written wider are read whole.
std::string SummaryValueText(std::string_view line);

}  // namespace spw
