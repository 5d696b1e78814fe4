#include "platform/dos/local_time_cache.h"

#include <array>
#include <ctime>
#include <mutex>

namespace spw {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Time-zone transitions fall on quarter hours, so the offset is constant within one.
constexpr int64_t kBucketSeconds = 900;
constexpr size_t kCacheSlots = 1024;

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

struct OffsetSlot {
  int64_t Bucket = INT64_MIN;
  long Offset = 0;
};

long UtcOffsetAt(int64_t seconds) {
  thread_local std::array<OffsetSlot, kCacheSlots> cache;
  const int64_t bucket = FloorDiv(seconds, kBucketSeconds);
  OffsetSlot& slot = cache[static_cast<uint64_t>(bucket) % kCacheSlots];
  if (slot.Bucket != bucket) {
    // Ask for the bucket's start so every second of it gets the same answer.
    static std::once_flag once;
    std::call_once(once, [] { tzset(); });
    time_t t = static_cast<time_t>(bucket * kBucketSeconds);
    struct tm tm {};
    localtime_r(&t, &tm);
    slot.Bucket = bucket;
    slot.Offset = tm.tm_gmtoff;
  }
  return slot.Offset;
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
