#include "tracker/engine/sorted_runs.h"

#include <algorithm>

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "tracker/engine/companion_file.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/record_stream.h"

namespace spw {

namespace {

// Runs merged in one pass at most; more take a pass between (each run file read once more).
constexpr size_t kMaxFanIn = 64;
// Read buffers of a run being merged: the budget shared out, within these bounds.
constexpr size_t kMinRunBuffer = 64 << 10;
constexpr size_t kMaxRunBuffer = 4 << 20;

// A snapshot file being written with, when the records carry paths, its companion.
class SnapshotWriter {
 public:
  SnapshotWriter(EngineContext& ctx, const std::string& path, bool withPaths) {
    CheckIo(records_.Create(ctx.Sys.Drives, ctx.Sys.Time, path));
    recordWriter_ = std::make_unique<RecordWriter>(records_);
    if (!withPaths) return;
    CheckIo(entries_.Create(ctx.Sys.Drives, ctx.Sys.Time, CompanionName(path)));
    entryWriter_ = std::make_unique<CompanionWriter>(entries_);
  }
  void Put(const SnapshotRecord& r, std::string_view path, uint64_t size) {
    recordWriter_->Put(r);
    if (entryWriter_) entryWriter_->Put(r, path, size);
    ++records_written_;
  }
  // Starts a run: where it begins.
  SortRun StartRun() {
    if (entryWriter_) entryWriter_->StartRun();
    return SortRun{records_written_, 0, EntryEnd(), 0};
  }
  // Ends the run begun with StartRun.
  void EndRun(SortRun& run) const {
    run.Records = records_written_ - run.FirstRecord;
    run.EntryBytes = EntryEnd() - run.EntryOffset;
  }
  void Close() {
    recordWriter_.reset();
    CheckIo(records_.Close());
    if (!entryWriter_) return;
    entryWriter_->Finish();
    entryWriter_.reset();
    CheckIo(entries_.Close());
  }

 private:
  uint64_t EntryEnd() const { return entryWriter_ ? kCompanionHeaderBytes + entryWriter_->EntryBytes() : 0; }

  DosFile records_, entries_;
  std::unique_ptr<RecordWriter> recordWriter_;
  std::unique_ptr<CompanionWriter> entryWriter_;
  uint64_t records_written_ = 0;
};

// One run being read for a merge.
class RunCursor {
 public:
  RunCursor(EngineContext& ctx, const std::string& path, const SortRun& run, bool withPaths, size_t buffer,
            size_t order)
      : left_(run.Records), order_(order) {
    CheckIo(records_.Open(ctx.Sys.Drives, ctx.Sys.Time, path, FileMode::Read));
    CheckIo(records_.Seek(run.FirstRecord * kRecordBytes));
    recordReader_ = std::make_unique<RecordReader>(records_, buffer);
    if (!withPaths) return;
    CheckIo(entries_.Open(ctx.Sys.Drives, ctx.Sys.Time, CompanionName(path), FileMode::Read));
    entryReader_ = std::make_unique<CompanionReader>(entries_, CompanionFacts{run.Records, run.EntryBytes},
                                                     run.EntryOffset, buffer);
  }
  // Reads the run's next record: false at its end.
  bool Next() {
    if (left_ == 0) return false;
    --left_;
    if (!recordReader_->Next(record_)) FailIo(kDosReadFault);
    if (entryReader_ && !entryReader_->Next(size_)) FailIo(kDosReadFault);
    return true;
  }
  const SnapshotRecord& Record() const { return record_; }
  std::string_view Path() const { return entryReader_ ? std::string_view(entryReader_->Path()) : std::string_view(); }
  uint64_t Size() const { return size_; }
  size_t Order() const { return order_; }

 private:
  DosFile records_, entries_;
  std::unique_ptr<RecordReader> recordReader_;
  std::unique_ptr<CompanionReader> entryReader_;
  uint64_t left_;
  size_t order_;
  SnapshotRecord record_;
  uint64_t size_ = 0;
};

// True when cursor a's record is to be written after b's: the greater one, or of two
// equal ones the earlier run's.
bool WrittenAfter(const RunCursor* a, const RunCursor* b, bool withPaths) {
  if (withPaths) {
    if (EntryLess(b->Record(), b->Path(), a->Record(), a->Path())) return true;
    if (EntryLess(a->Record(), a->Path(), b->Record(), b->Path())) return false;
  } else {
    if (RecordLess(b->Record(), a->Record())) return true;
    if (RecordLess(a->Record(), b->Record())) return false;
  }
  return a->Order() < b->Order();
}

// Merges runs [first, last) of the run file at path into out, k ways in one pass.
void MergeRuns(EngineContext& ctx, const std::string& path, const std::vector<SortRun>& runs, size_t first,
               size_t last, bool withPaths, size_t budget, SnapshotWriter& out,
               const std::function<void(uint64_t)>& written, uint64_t& count) {
  const size_t k = last - first;
  const size_t buffer = std::clamp(budget / (2 * std::max<size_t>(k, 1)), kMinRunBuffer, kMaxRunBuffer);
  std::vector<std::unique_ptr<RunCursor>> cursors;
  std::vector<RunCursor*> heap;
  for (size_t i = first; i < last; ++i) {
    cursors.push_back(std::make_unique<RunCursor>(ctx, path, runs[i], withPaths, buffer, i));
    if (cursors.back()->Next()) heap.push_back(cursors.back().get());
  }
  const auto after = [withPaths](const RunCursor* a, const RunCursor* b) { return WrittenAfter(a, b, withPaths); };
  std::make_heap(heap.begin(), heap.end(), after);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), after);
    RunCursor* c = heap.back();
    out.Put(c->Record(), c->Path(), c->Size());
    if (written) written(++count);
    if (c->Next()) {
      std::push_heap(heap.begin(), heap.end(), after);
    } else {
      heap.pop_back();
    }
  }
}

}  // namespace

SortedRuns::SortedRuns(EngineContext& ctx, std::string runPath, std::string sparePath, size_t maxRecords,
                       size_t budgetBytes, bool withPaths)
    : ctx_(ctx),
      runPath_(std::move(runPath)),
      sparePath_(std::move(sparePath)),
      budget_(budgetBytes),
      chunk_(maxRecords, budgetBytes, withPaths) {}

SortedRuns::~SortedRuns() = default;

void SortedRuns::Add(const SnapshotRecord& r, std::string_view path, uint64_t size) {
  if (!chunk_.Fits(path.size())) SpillChunk();
  chunk_.Add(r, path, size);
  ++records_;
}

void SortedRuns::OpenRunFile() {
  runRecords_ = std::make_unique<DosFile>();
  CheckIo(runRecords_->Create(ctx_.Sys.Drives, ctx_.Sys.Time, runPath_));
  recordWriter_ = std::make_unique<RecordWriter>(*runRecords_);
  if (!WithPaths()) return;
  runEntries_ = std::make_unique<DosFile>();
  CheckIo(runEntries_->Create(ctx_.Sys.Drives, ctx_.Sys.Time, CompanionName(runPath_)));
  entryWriter_ = std::make_unique<CompanionWriter>(*runEntries_);
}

void SortedRuns::CloseRunFile() {
  if (!recordWriter_) return;
  recordWriter_.reset();
  CheckIo(runRecords_->Close());
  if (entryWriter_) {
    entryWriter_->Finish();
    entryWriter_.reset();
    CheckIo(runEntries_->Close());
  }
}

void SortedRuns::SpillChunk() {
  if (chunk_.Count() == 0) return;
  if (!recordWriter_) OpenRunFile();
  chunk_.Sort();
  SortRun run{runFileRecords_, chunk_.Count(), 0, 0};
  if (entryWriter_) {
    entryWriter_->StartRun();
    run.EntryOffset = kCompanionHeaderBytes + entryWriter_->EntryBytes();
  }
  for (size_t i = 0; i < chunk_.Count(); ++i) {
    const SnapshotRecord& r = chunk_.RecordAt(i);
    recordWriter_->Put(r);
    if (entryWriter_) entryWriter_->Put(r, chunk_.PathAt(i), chunk_.SizeAt(i));
  }
  if (entryWriter_) run.EntryBytes = kCompanionHeaderBytes + entryWriter_->EntryBytes() - run.EntryOffset;
  runFileRecords_ += run.Records;
  runs_.push_back(run);
  chunk_.Clear();
}

void SortedRuns::Finish(const std::string& outPath, const std::function<void(uint64_t)>& written) {
  const bool withPaths = WithPaths();
  uint64_t count = 0;
  if (runs_.empty()) {
    // Everything fits in memory: sorted there and written once.
    chunk_.Sort();
    SnapshotWriter out(ctx_, outPath, withPaths);
    for (size_t i = 0; i < chunk_.Count(); ++i) {
      out.Put(chunk_.RecordAt(i), withPaths ? chunk_.PathAt(i) : std::string_view(),
              withPaths ? chunk_.SizeAt(i) : 0);
      if (written) written(++count);
    }
    out.Close();
    return;
  }
  SpillChunk();
  CloseRunFile();
  chunk_.Release();  // the merge's buffers take its memory
  while (runs_.size() > kMaxFanIn) {
    // A pass between: groups of runs merged into runs of the spare file.
    std::vector<SortRun> merged;
    SnapshotWriter spare(ctx_, sparePath_, withPaths);
    uint64_t none = 0;
    for (size_t first = 0; first < runs_.size(); first += kMaxFanIn) {
      SortRun run = spare.StartRun();
      MergeRuns(ctx_, runPath_, runs_, first, std::min(runs_.size(), first + kMaxFanIn), withPaths, budget_, spare,
                nullptr, none);
      spare.EndRun(run);
      merged.push_back(run);
    }
    spare.Close();
    runs_ = std::move(merged);
    std::swap(runPath_, sparePath_);
  }
  SnapshotWriter out(ctx_, outPath, withPaths);
  MergeRuns(ctx_, runPath_, runs_, 0, runs_.size(), withPaths, budget_, out, written, count);
  out.Close();
}

}  // namespace spw
