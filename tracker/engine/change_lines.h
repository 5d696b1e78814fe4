#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tracker/engine/snapshot_record.h"

namespace spw {

// The text lines the change reports give a file. A line is columns 39-79 of the file's
// record (its name, size, date and time fields, control characters shown as "?"). When
// the side of the compare the line comes from has a companion, what the fixed fields cut
// follows after column 79, each part behind two blanks: the full name when the name field
// cut it, then the exact size (grouped by thousands) when the size field cut it.

// One file as one side of the compare knows it.
struct ComparedFile {
  const SnapshotRecord& Record;
  bool Exact;             // the side's companion gave the path and size below
  std::string_view Path;  // the full host path, relative to the drive root
  uint64_t Size;          // the exact size
};

// Columns 39-79 of the record, bytes 00h-1Fh and 7Fh as "?".
std::string RecordColumnsText(const SnapshotRecord& r);
// The grouped exact size when the size field cannot hold it (1,000,000,000 and more);
// empty otherwise.
std::string CutSizeText(uint64_t size);

// The line of an added or deleted file.
std::string ListedLine(const ComparedFile& file);

// The three lines of a changed file: the previous record's line (carrying the full name),
// the new record's line, and the marker line: "^" under columns 39-61 where the two records
// differ. When both sides are exact and either size was cut, both lines carry their exact
// sizes right-aligned in the same columns, and the marker goes on with "^" under the
// characters of the exact sizes that differ, so that a change within the cut digits shows.
struct ChangedLines {
  std::string Previous, Now, Marker;
};
ChangedLines ChangedFileLines(const ComparedFile& previous, const ComparedFile& now);

// The marker of two records alone: "^" under columns 39-61 where they differ.
std::string ChangeMarker(const SnapshotRecord& previous, const SnapshotRecord& now);

}  // namespace spw
