#pragma once
#include <cstdint>

#include "platform/dos/clock.h"

namespace spw {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

// Local date and time of host seconds, as LocalFromEpoch gives it, but with the UTC
// offset memoised per quarter hour in a per-thread table, so a directory walk does not
// pay a localtime_r call (and its lock) per entry. Thread-safe.
DosDateTime LocalFromEpochCached(int64_t seconds);

}  // namespace spw
