#include "platform/dos/local_time_cache.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <mutex>
#include <vector>

namespace spw {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The zone's UTC offsets, learnt once per period of 2^25 seconds (about 388 days) in use:
// the offset at the period's start and each change within it, to the second, found by
// asking localtime_r every six hours and narrowing each change down. A walk over files of
// any age then converts without the library's lock; a period is learnt by one thread
// while others wanting it wait.
constexpr int kPeriodShift = 25;
constexpr int64_t kPeriodSeconds = int64_t{1} << kPeriodShift;
constexpr int64_t kProbeStep = 6 * 3600;
constexpr int64_t kFirstPeriod = -512;  // periods kept: years 1425 to 2514
constexpr int64_t kPeriods = 1024;

struct Change {
  int64_t From;  // first second of the offset
  long Offset;
};

struct Period {
  std::once_flag Learnt;
  std::vector<Change> Changes;
};

long AskOffset(int64_t seconds) {
  time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

void Learn(Period& period, int64_t start) {
  const int64_t end = start + kPeriodSeconds;
  long current = AskOffset(start);
  period.Changes.push_back(Change{start, current});
  for (int64_t before = start; before < end;) {
    const int64_t probe = std::min(before + kProbeStep, end - 1);
    const long offset = AskOffset(probe);
    if (offset != current) {
      // The first second of the new offset lies in (before, probe].
      int64_t lo = before, hi = probe;
      while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        (AskOffset(mid) == current ? lo : hi) = mid;
      }
      current = AskOffset(hi);
      period.Changes.push_back(Change{hi, current});
      before = hi;
      continue;
    }
    before = probe == end - 1 ? end : probe;
  }
}

long UtcOffsetAt(int64_t seconds) {
  static std::once_flag once;
  std::call_once(once, [] { tzset(); });
  const int64_t index = (seconds >> kPeriodShift) - kFirstPeriod;
  if (index < 0 || index >= kPeriods) return AskOffset(seconds);
  static std::array<Period, kPeriods> periods;
  Period& period = periods[static_cast<size_t>(index)];
  std::call_once(period.Learnt, Learn, std::ref(period), (index + kFirstPeriod) * kPeriodSeconds);
  long offset = period.Changes.front().Offset;
  for (const Change& c : period.Changes) {
    if (c.From > seconds) break;
    offset = c.Offset;
  }
  return offset;
}

}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

DosDateTime LocalFromEpochCached(int64_t seconds) {
  const int64_t local = seconds + UtcOffsetAt(seconds);
  const int64_t days = FloorDiv(local, kSecondsPerDay);
  const int64_t inDay = local - days * kSecondsPerDay;
  DosDateTime t;
  CivilFromDays(days, t.Year, t.Month, t.Day);
  t.Hour = static_cast<int>(inDay / 3600);
  t.Minute = static_cast<int>(inDay / 60 % 60);
  t.Second = static_cast<int>(inDay % 60);
  t.DayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return t;
}

}  // namespace spw
