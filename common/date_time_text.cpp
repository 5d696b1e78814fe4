#include <cstdio>

#include "common/text_format.h"

namespace spw {

namespace {

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kCenturyOfShortYears = 1900;
constexpr int kFebruary = 2;
constexpr int kLeapDay = 29;

bool ValidDate(int year, int month, int day) {
  if (month < 1 || month > 12) return false;
  if (day < 1 || day > kDaysInMonth[month - 1]) return false;
  if (month == kFebruary && day == kLeapDay && year % 4 != 0) return false;
  return true;
}

std::string TwoDigits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", ((value % 100) + 100) % 100);
  return buf;
}

}  // namespace

std::string DateText(int year, int month, int day, int style) {
  if (year < 100) year += kCenturyOfShortYears;
  if (!ValidDate(year, month, day)) return "";
  const std::string mm = TwoDigits(month), dd = TwoDigits(day), yy = TwoDigits(year);
  const std::string name = kMonthNames[month - 1];
  switch (style) {
    case 0: return mm + "/" + dd + "/" + yy;
    case 1: return dd + "-" + mm + "-" + yy;
    case 2: return mm + "/" + dd + "/" + std::to_string(year);
    case 3: return dd + " " + name.substr(0, 3) + " " + yy;
    case 4: return name + " " + std::to_string(day) + ", " + std::to_string(year);
    default: return "";
  }
}

std::string TimeOfDayText(int hour, int minute) {
  const char* suffix = hour > 11 ? "PM" : "AM";
  if (hour > 12) hour -= 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%2d:%02d %s", hour, minute, suffix);
  return buf;
}

std::string RightJustify(const std::string& text) {
  if (text.size() < 2 || text.back() != ' ') return text;
  size_t blank = text.find(' ');
  std::string word;
  for (size_t k = 0; k < blank; ++k) {
    if (static_cast<uint8_t>(text[k]) >= 32) word += text[k];
  }
  return std::string(text.size() - blank, ' ') + word;
}

}  // namespace spw
