#pragma once
#include <cstdint>

#include "platform/dos/clock.h"

namespace spw {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

// Local date and time of host seconds, as LocalFromEpoch gives it, but from the zone's
// offsets learnt once per stretch of time in use (every change of offset in it, to the
// second), so a directory walk pays no localtime_r call (and its lock) per entry, whatever
// the age of its files. Thread-safe.
DosDateTime LocalFromEpochCached(int64_t seconds);

}  // namespace spw
