#pragma once
#include <string>

namespace spw {

// Files of the data directory \SPWK of the drive being examined.
inline constexpr const char* kDataDirectoryName = "\\SPWK";
inline constexpr const char* kSnapshotFile = "SPWX.DAT";
inline constexpr const char* kPreviousSnapshotFile = "SPWX.OLD";
inline constexpr const char* kWalkFile = "SPWX.TMP";
inline constexpr const char* kSortedFile = "SPWX1X.TMP";
inline constexpr const char* kMergeFile = "SPWX2X.TMP";

// "C:\SPWK".
std::string DataDirectoryPath(char drive);
// "C:\SPWK\" + name.
std::string DataFilePath(char drive, const std::string& name);

}  // namespace spw
