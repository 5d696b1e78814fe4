#pragma once
#include <array>
#include <string>
#include <vector>

namespace spw {

class DriveSystem;

// One line of the report-set list: the generation it names (0 the current set) and its
// text, "Current        MM/DD/YY HH:MM" or "Generation NN MM/DD/YY HH:MM".
struct ReportSetEntry {
  int Generation = 0;
  std::string Text;
};

// The sets of the current drive whose ADD file exists, newest first, each stamped with
// its ADD file's last-write time.
std::vector<ReportSetEntry> ReportSetEntries(const DriveSystem& drives);

// Set number k of the report-set commands: 1 the current set, n + 1 generation n.
inline int SetNumberOf(int generation) { return generation + 1; }

// The files of set k in the order their windows open: SUM, ADD, CHG, DEL, as paths of the
// current drive ("\SPWK\SPWX.SUM", "\SPWK\SPWX3.ADD").
std::array<std::string, 4> ReportSetPaths(int setNumber);

// The directory summary of set k ("\SPWK\SPWX.DIR", "\SPWK\SPWX3.DIR").
std::string DirectorySummaryPath(int setNumber);

// "\SPWK\" + name: a file of the current drive's data directory.
std::string DataDirectoryFile(const std::string& name);

// True when the current set's ADD file exists: there are statistics to show.
bool StatisticsExist(const DriveSystem& drives);

}  // namespace spw
