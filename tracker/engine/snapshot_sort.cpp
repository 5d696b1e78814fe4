#include "tracker/engine/snapshot_sort.h"

#include <algorithm>
#include <vector>

#include "common/sort.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/runtime_error.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/record_stream.h"

namespace spw {

namespace {

constexpr int64_t kProgressEvery = 700;

struct SortFiles {
  std::string Walk, Sorted, Merge, Snapshot;
};

// Reads the next chunk into the buffer; returns its record count.
size_t ReadChunk(RecordReader& reader, std::vector<SnapshotRecord>& buffer, int64_t total,
                 SnapshotState& state, RunProgress& progress) {
  size_t n = 0;
  while (n < buffer.size()) {
    // Read up to the next progress point in one piece.
    const int64_t toMark = kProgressEvery - state.RecordsRead % kProgressEvery;
    const size_t want = std::min<size_t>(buffer.size() - n, static_cast<size_t>(toMark));
    const size_t got = reader.ReadMany(buffer.data() + n, want);
    n += got;
    state.RecordsRead += static_cast<int64_t>(got);
    if (got > 0 && state.RecordsRead % kProgressEvery == 0) {
      progress.Sorting(state.RecordsRead * 100 / total);
    }
    if (got < want) break;
  }
  // The chunk is sorted next: what the terminal shows meanwhile is the last box.
  progress.PaceNow();
  return n;
}

// Merges the sorted chunk with SPWX1X.TMP into SPWX2X.TMP; of two equal texts the
// chunk's record is written first.
void MergeChunk(EngineContext& ctx, const SortFiles& files, const std::vector<SnapshotRecord>& chunk, size_t n) {
  DriveSystem& drives = ctx.Sys.Drives;
  DosFile sortedFile, mergeFile;
  CheckIo(sortedFile.Open(drives, ctx.Sys.Time, files.Sorted, FileMode::Read));
  CheckIo(mergeFile.Create(drives, ctx.Sys.Time, files.Merge));
  {
    RecordReader a(sortedFile);
    RecordWriter out(mergeFile);
    SnapshotRecord ra;
    bool haveA = a.Next(ra);
    size_t b = 0;
    while (haveA || b < n) {
      if (haveA && (b >= n || RecordLess(ra, chunk[b]))) {
        out.Put(ra);
        haveA = a.Next(ra);
      } else {
        out.Put(chunk[b++]);
      }
    }
  }
  CheckIo(sortedFile.Close());
  CheckIo(mergeFile.Close());
  CheckIo(DeleteFile(drives, files.Sorted));
  CheckIo(RenameFile(drives, files.Merge, files.Sorted));
}

// One chunk: read, sort in memory, write straight (first chunk) or merge. Returns the
// number of records of the chunk.
size_t SortNextChunk(EngineContext& ctx, SnapshotState& state, RecordReader& reader,
                     std::vector<SnapshotRecord>& buffer, int64_t total, const SortFiles& files) {
  const size_t n = ReadChunk(reader, buffer, total, state, ctx.Progress);
  SortArray(buffer.data(), static_cast<uint32_t>(n), kRecordBytes, RecordLessAt);
  DriveSystem& drives = ctx.Sys.Drives;
  DosFile sorted;
  CheckIo(sorted.Open(drives, ctx.Sys.Time, files.Sorted, FileMode::ReadWrite));
  uint64_t bytes = 0;
  CheckIo(sorted.Size(bytes));
  if (n == 0 && bytes >= kRecordBytes) return 0;
  if (bytes < kRecordBytes) {
    CheckIo(sorted.Truncate());
    {
      RecordWriter out(sorted);
      out.PutMany(buffer.data(), n);
    }
    CheckIo(sorted.Close());
  } else {
    CheckIo(sorted.Close());
    MergeChunk(ctx, files, buffer, n);
  }
  return n;
}

}  // namespace

void SortSnapshot(EngineContext& ctx, SnapshotState& state) {
  DriveSystem& drives = ctx.Sys.Drives;
  const char d = state.DriveLetter;
  const SortFiles files{DataFilePath(d, kWalkFile), DataFilePath(d, kSortedFile), DataFilePath(d, kMergeFile),
                        DataFilePath(d, kSnapshotFile)};
  if (!FileExists(drives, files.Walk)) {
    const std::string message = std::string("File ") + "\\" + kWalkFile + " does not exist or not in current directory.";
    ctx.Progress.WalkFileMissing(message);
    ProgramExit(0);
  }
  DosFile walk;
  CheckIo(walk.Open(drives, ctx.Sys.Time, files.Walk, FileMode::Read));
  uint64_t walkBytes = 0;
  CheckIo(walk.Size(walkBytes));
  const int64_t total = static_cast<int64_t>(walkBytes / kRecordBytes);
  {
    DosFile sorted;
    CheckIo(sorted.Create(drives, ctx.Sys.Time, files.Sorted));
    CheckIo(sorted.Close());
  }
  state.RecordsRead = 0;
  // The chunk buffer never holds more than the drive has records.
  const size_t chunk = std::max<size_t>(1, std::min<uint64_t>(ctx.Options.ChunkRecords, static_cast<uint64_t>(total)));
  std::vector<SnapshotRecord> buffer(chunk);
  {
    RecordReader reader(walk);
    size_t n = 0;
    do {
      n = SortNextChunk(ctx, state, reader, buffer, total, files);
    } while (n > 0 && state.RecordsRead < total);
  }
  buffer = {};
  if (FileExists(drives, files.Snapshot)) CheckIo(DeleteFile(drives, files.Snapshot));
  CheckIo(RenameFile(drives, files.Sorted, files.Snapshot));
  CheckIo(walk.Close());
  CheckIo(DeleteFile(drives, files.Walk));
  ctx.Progress.SortDone();
}

}  // namespace spw
