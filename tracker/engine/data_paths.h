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
inline constexpr const char* kQueryFile = "SPWX.QRY";  // the month listings
// A run writes its new snapshot and its reports under work names and gives them their
// own names only once everything is written: "SPWX.DAT" -> "SPWXN.DAT".
inline constexpr const char* kNewSnapshotFile = "SPWXN.DAT";
// The commit of a run (commit_run.h): its record, whose name tells the phase, and the
// names the old report sets pass through ("SPWXG<n>.ADD" for the file that becomes
// generation n).
inline constexpr const char* kCommitStagingRecord = "SPWX.CM1";
inline constexpr const char* kCommitPlacingRecord = "SPWX.CM2";
inline constexpr const char* kStagingPrefix = "SPWXG";
// The snapshot files that have a companion file beside them.
inline constexpr const char* kRecordFiles[] = {kSnapshotFile, kPreviousSnapshotFile, kWalkFile, kSortedFile,
                                               kMergeFile, kNewSnapshotFile};

// "C:\SPWK".
std::string DataDirectoryPath(char drive);
// "C:\SPWK\" + name.
std::string DataFilePath(char drive, const std::string& name);

// The work name of a file of the data directory: N before the extension.
std::string WorkName(const std::string& name);

// The name of the companion file of a snapshot file: the last letter of the extension
// becomes L (SPWX.DAT -> SPWX.DAL, SPWX1X.TMP -> SPWX1X.TML). Works on bare names and on
// whole paths.
std::string CompanionName(const std::string& recordFile);
// True when the DOS name (any case) is the companion of one of kRecordFiles.
bool IsCompanionName(const std::string& dosName);

}  // namespace spw
