#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace spw {

// A local calendar date and time as DOS reports it.
struct DosDateTime {
  int Year = 1980, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0;
  int Hundredths = 0;
  int DayOfWeek = 2;  // 0 Sunday .. 6 Saturday
};

// Packs a date and time the DOS directory-entry way (date: year-1980<<9 | month<<5 | day;
// time: hour<<11 | minute<<5 | second/2), clamped to 1980..2107.
uint16_t PackDosDate(const DosDateTime& t);
uint16_t PackDosTime(const DosDateTime& t);
DosDateTime UnpackDosDateTime(uint16_t date, uint16_t time);

// Host seconds since the epoch <-> local date and time (one tzset, localtime_r).
DosDateTime LocalFromEpoch(int64_t seconds);
int64_t EpochFromLocal(const DosDateTime& t);

// The one clock every date and time of the programs comes from.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DosDateTime Now() const = 0;
  virtual int64_t NowEpoch() const = 0;  // the same instant as host seconds
};

// Host clock: real time, optionally started at a given local time ("YYYY-MM-DD HH:MM:SS",
// the SPW_CLOCK variable) and running on from there.
class HostClock : public Clock {
 public:
  explicit HostClock(const std::string& startAt = "");
  DosDateTime Now() const override;
  int64_t NowEpoch() const override;

 private:
  int64_t offsetSeconds_ = 0;
};

// Test clock: stands still until advanced.
class FixedClock : public Clock {
 public:
  explicit FixedClock(const DosDateTime& t);
  DosDateTime Now() const override;
  int64_t NowEpoch() const override { return epoch_; }
  void AdvanceSeconds(int64_t s) { epoch_ += s; }
  void Set(const DosDateTime& t);

 private:
  int64_t epoch_;
};

// Parses "YYYY-MM-DD HH:MM:SS"; false when malformed.
bool ParseClockText(const std::string& text, DosDateTime& out);

}  // namespace spw
