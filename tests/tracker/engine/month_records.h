#pragma once
#include <string>
#include <vector>

#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/month_calendar.h"

namespace spw::test {

inline const MonthYear kNow{3, 2026};  // the fixture's clock: 2026-03-04

inline SnapshotRecord Dated(const std::string& dir, const std::string& name, uint64_t size, int year, int month) {
  return FileRecord(dir, name, size, DosDate(year, month, 15), DosTime(12, 30, 0));
}

// Files of this month (two), last month, next month, 249 months back, 250 months back,
// one of 1999 and one of 2000.
inline std::vector<SnapshotRecord> MonthRecords() {
  return {Dated("C:\\", "NOW.TXT", 100, 2026, 3),          Dated("C:\\DOS\\", "NOW2.TXT", 5000, 2026, 3),
          Dated("C:\\DOS\\", "LAST.TXT", 7, 2026, 2),       Dated("C:\\DOS\\", "NEXT.TXT", 9, 2026, 4),
          Dated("C:\\OLD\\", "EDGE.TXT", 11, 2005, 6),      Dated("C:\\OLD\\", "OLDER.TXT", 13, 2005, 5),
          Dated("C:\\OLD\\", "Y1999.TXT", 17, 1999, 12),    Dated("C:\\OLD\\", "Y2000.TXT", 19, 2000, 1)};
}

}  // namespace spw::test
