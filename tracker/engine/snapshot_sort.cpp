#include "tracker/engine/snapshot_sort.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/sort.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/program_failure.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/companion_file.h"
#include "tracker/engine/record_stream.h"
#include "tracker/engine/run_steps.h"
#include "tracker/engine/snapshot_reader.h"
#include "tracker/engine/sort_chunk.h"

namespace spw {

namespace {

constexpr int64_t kProgressEvery = 700;

struct SortFiles {
  std::string Walk, Sorted, Merge, Snapshot;
};

// A snapshot file being written with, when the sort carries paths, its companion.
class SortOutput {
 public:
  SortOutput(EngineContext& ctx, const std::string& path, bool withPaths) {
    CheckIo(records_.Create(ctx.Sys.Drives, ctx.Sys.Time, path));
    recordWriter_ = std::make_unique<RecordWriter>(records_);
    if (!withPaths) return;
    CheckIo(companion_.Create(ctx.Sys.Drives, ctx.Sys.Time, CompanionName(path)));
    entryWriter_ = std::make_unique<CompanionWriter>(companion_);
  }
  void Put(const SnapshotRecord& r, std::string_view path, uint64_t size) {
    recordWriter_->Put(r);
    if (entryWriter_) entryWriter_->Put(r, path, size);
  }
  void PutRecords(const SnapshotRecord* r, size_t n) { recordWriter_->PutMany(r, n); }
  void Close() {
    recordWriter_->Flush();
    recordWriter_.reset();
    CheckIoOn(records_, records_.Close());
    if (!entryWriter_) return;
    entryWriter_->Finish();
    entryWriter_.reset();
    CheckIoOn(companion_, companion_.Close());
  }

 private:
  DosFile records_, companion_;
  std::unique_ptr<RecordWriter> recordWriter_;
  std::unique_ptr<CompanionWriter> entryWriter_;
};

void CountRead(SnapshotState& state, size_t got, int64_t total, RunProgress& progress) {
  state.RecordsRead += static_cast<int64_t>(got);
  if (got > 0 && state.RecordsRead % kProgressEvery == 0) progress.Sorting(state.RecordsRead * 100 / total);
}

// Reads records alone into the chunk, up to each progress point in one piece.
void ReadRecords(SnapshotReader& reader, SortChunk& chunk, int64_t total, SnapshotState& state,
                 RunProgress& progress) {
  size_t n = 0;
  while (n < chunk.Capacity()) {
    const int64_t toMark = kProgressEvery - state.RecordsRead % kProgressEvery;
    const size_t want = std::min<size_t>(chunk.Capacity() - n, static_cast<size_t>(toMark));
    const size_t got = reader.ReadMany(chunk.RecordSlots() + n, want);
    n += got;
    CountRead(state, got, total, progress);
    if (got < want) break;
  }
  chunk.SetCount(n);
}

// Reads records with their paths until the chunk is full; an entry that does not fit
// waits in pending for the next chunk.
void ReadEntries(SnapshotReader& reader, SortChunk& chunk, SnapshotRecord& pending, bool& havePending,
                 int64_t total, SnapshotState& state, RunProgress& progress) {
  for (;;) {
    if (!havePending && !reader.Next(pending)) return;
    havePending = true;
    if (!chunk.Fits(reader.Path().size())) return;
    chunk.Add(pending, reader.Path(), reader.Size());
    havePending = false;
    CountRead(state, 1, total, progress);
  }
}

// Merges the sorted chunk with SPWX1X.TMP into SPWX2X.TMP; of two equal places the
// chunk's record is written first.
void MergeChunk(EngineContext& ctx, const SortFiles& files, const SortChunk& chunk) {
  DriveSystem& drives = ctx.Sys.Drives;
  SnapshotReader a;
  CheckIo(a.Open(drives, ctx.Sys.Time, files.Sorted, CompanionCheck::Frame));
  if (a.HasPaths() != chunk.WithPaths()) FailIo(kDosReadFault);
  SortOutput out(ctx, files.Merge, chunk.WithPaths());
  SnapshotRecord ra;
  bool haveA = a.Next(ra);
  const size_t n = chunk.Count();
  size_t b = 0;
  while (haveA || b < n) {
    bool takeA = haveA && b >= n;
    if (haveA && b < n) {
      takeA = chunk.WithPaths() ? EntryLess(ra, a.Path(), chunk.RecordAt(b), chunk.PathAt(b))
                                : RecordLess(ra, chunk.RecordAt(b));
    }
    if (takeA) {
      out.Put(ra, chunk.WithPaths() ? std::string_view(a.Path()) : std::string_view(), a.Size());
      haveA = a.Next(ra);
    } else {
      out.Put(chunk.RecordAt(b), chunk.WithPaths() ? chunk.PathAt(b) : std::string_view(),
              chunk.WithPaths() ? chunk.SizeAt(b) : 0);
      ++b;
    }
  }
  a.Close();
  out.Close();
  CheckIo(DeleteFile(drives, files.Sorted));
  CheckIo(RenameFile(drives, files.Merge, files.Sorted));
  if (chunk.WithPaths()) {
    (void)DeleteFile(drives, CompanionName(files.Sorted));  // may not be there; the rename tells
    CheckIo(RenameFile(drives, CompanionName(files.Merge), CompanionName(files.Sorted)));
  }
}

// The first chunk: SPWX1X.TMP (and its companion) written straight.
void WriteFirstChunk(EngineContext& ctx, const SortFiles& files, const SortChunk& chunk) {
  SortOutput out(ctx, files.Sorted, chunk.WithPaths());
  for (size_t i = 0; i < chunk.Count(); ++i) {
    out.Put(chunk.RecordAt(i), chunk.WithPaths() ? chunk.PathAt(i) : std::string_view(),
            chunk.WithPaths() ? chunk.SizeAt(i) : 0);
  }
  out.Close();
}

}  // namespace

void SortSnapshot(EngineContext& ctx, SnapshotState& state) {
  DriveSystem& drives = ctx.Sys.Drives;
  const char d = state.DriveLetter;
  const SortFiles files{DataFilePath(d, kWalkFile), DataFilePath(d, kSortedFile), DataFilePath(d, kMergeFile),
                        DataFilePath(d, kNewSnapshotFile)};
  if (!FileExists(drives, files.Walk)) {
    const std::string message = std::string("File ") + "\\" + kWalkFile + " does not exist or not in current directory.";
    ctx.Progress.WalkFileMissing(message);
    throw Fatal{{}, 0};  // the message has been shown: the program ends quietly
  }
  SnapshotReader walk;
  CheckIo(walk.Open(drives, ctx.Sys.Time, files.Walk, CompanionCheck::Frame));
  uint64_t walkBytes = 0;
  {
    DosFile sized;
    CheckIo(sized.Open(drives, ctx.Sys.Time, files.Walk, FileMode::Read));
    CheckIo(sized.Size(walkBytes));
  }
  const int64_t total = static_cast<int64_t>(walkBytes / kRecordBytes);
  state.RecordsRead = 0;
  // The chunk holds at most ChunkRecords records, never more than the drive has; with the
  // paths it takes no more memory than those records alone (kStreamBufferBytes at least).
  const uint64_t records = std::max<uint64_t>(1, std::min<uint64_t>(ctx.Options.ChunkRecords, static_cast<uint64_t>(total)));
  {
    const size_t budget = std::max<size_t>(kStreamBufferBytes, static_cast<size_t>(records * kRecordBytes));
    const size_t typicalPath = total > 0 && state.PathBytes > 0 ? static_cast<size_t>(state.PathBytes / total) + 1 : 0;
    SortChunk chunk(static_cast<size_t>(records), budget, walk.HasPaths(), typicalPath);
    SnapshotRecord pending;
    bool havePending = false, first = true;
    do {
      chunk.Clear();
      if (chunk.WithPaths()) {
        ReadEntries(walk, chunk, pending, havePending, total, state, ctx.Progress);
      } else {
        ReadRecords(walk, chunk, total, state, ctx.Progress);
      }
      // The chunk is sorted next: what the terminal shows meanwhile is the last box.
      ctx.Progress.PaceNow();
      chunk.Sort();
      if (first) {
        WriteFirstChunk(ctx, files, chunk);
        first = false;
      } else if (chunk.Count() > 0) {
        MergeChunk(ctx, files, chunk);
      }
    } while (chunk.Count() > 0 && state.RecordsRead < total);
  }
  walk.Close();
  StepReached(ctx, kStepSort);
  if (FileExists(drives, files.Snapshot)) CheckIo(DeleteFile(drives, files.Snapshot));
  (void)DeleteFile(drives, CompanionName(files.Snapshot));  // may not be there; the rename tells
  CheckIo(RenameFile(drives, files.Sorted, files.Snapshot));
  if (FileExists(drives, CompanionName(files.Sorted))) {
    CheckIo(RenameFile(drives, CompanionName(files.Sorted), CompanionName(files.Snapshot)));
  }
  CheckIo(DeleteFile(drives, files.Walk));
  (void)DeleteFile(drives, CompanionName(files.Walk));  // may not be there
  ctx.Progress.SortDone();
}

}  // namespace spw
