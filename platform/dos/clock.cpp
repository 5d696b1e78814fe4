#include "platform/dos/clock.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/dos/local_time_cache.h"

namespace spw {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

void TzsetOnce() {
  static std::once_flag once;
  std::call_once(once, [] { tzset(); });
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

uint16_t PackDosDate(const DosDateTime& t) {
  if (t.Year < kFirstYear) return (1 << 5) | 1;
  if (t.Year > kLastYear) return static_cast<uint16_t>(((kLastYear - kFirstYear) << 9) | (12 << 5) | 31);
  return static_cast<uint16_t>(((t.Year - kFirstYear) << 9) | (t.Month << 5) | t.Day);
}

uint16_t PackDosTime(const DosDateTime& t) {
  if (t.Year < kFirstYear) return 0;
  if (t.Year > kLastYear) return static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
  return static_cast<uint16_t>((t.Hour << 11) | (t.Minute << 5) | (t.Second / 2));
}

DosDateTime UnpackDosDateTime(uint16_t date, uint16_t time) {
  DosDateTime t;
  t.Year = kFirstYear + (date >> 9);
  t.Month = (date >> 5) & 0x0F;
  t.Day = date & 0x1F;
  t.Hour = time >> 11;
  t.Minute = (time >> 5) & 0x3F;
  t.Second = (time & 0x1F) * 2;
  const int64_t days = DaysFromCivil(t.Year, t.Month, t.Day);
  t.DayOfWeek = static_cast<int>(((days % 7) + 11) % 7);
  return t;
}

DosDateTime LocalFromEpoch(int64_t seconds) {
  TzsetOnce();
  time_t tt = static_cast<time_t>(seconds);
  struct tm tm {};
  localtime_r(&tt, &tm);
  DosDateTime t;
  t.Year = tm.tm_year + 1900;
  t.Month = tm.tm_mon + 1;
  t.Day = tm.tm_mday;
  t.Hour = tm.tm_hour;
  t.Minute = tm.tm_min;
  t.Second = tm.tm_sec;
  t.DayOfWeek = tm.tm_wday;
  return t;
}

int64_t EpochFromLocal(const DosDateTime& t) {
  TzsetOnce();
  struct tm tm {};
  tm.tm_year = t.Year - 1900;
  tm.tm_mon = t.Month - 1;
  tm.tm_mday = t.Day;
  tm.tm_hour = t.Hour;
  tm.tm_min = t.Minute;
  tm.tm_sec = t.Second;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&tm));
}

bool ParseClockText(const std::string& text, DosDateTime& out) {
  static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
  if (text.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  DosDateTime t;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.Year, &t.Month, &t.Day, &t.Hour,
                  &t.Minute, &t.Second, &used) != 6 ||
      static_cast<size_t>(used) != text.size())
    return false;
  if (t.Month < 1 || t.Month > 12 || t.Day < 1 || t.Day > DaysInMonth(t.Year, t.Month) ||
      t.Hour < 0 || t.Hour > 23 || t.Minute < 0 || t.Minute > 59 || t.Second < 0 || t.Second > 59)
    return false;
  out = t;
  return true;
}

HostClock::HostClock(const std::string& startAt) {
  DosDateTime start;
  if (!startAt.empty() && ParseClockText(startAt, start))
    offsetSeconds_ = EpochFromLocal(start) - static_cast<int64_t>(time(nullptr));
}

int64_t HostClock::NowEpoch() const { return static_cast<int64_t>(time(nullptr)) + offsetSeconds_; }

DosDateTime HostClock::Now() const {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  DosDateTime t = LocalFromEpoch(static_cast<int64_t>(ts.tv_sec) + offsetSeconds_);
  t.Hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  return t;
}

FixedClock::FixedClock(const DosDateTime& t) : epoch_(EpochFromLocal(t)) {}

DosDateTime FixedClock::Now() const { return LocalFromEpoch(epoch_); }

void FixedClock::Set(const DosDateTime& t) { epoch_ = EpochFromLocal(t); }

}  // namespace spw
