#include "tracker/engine/compare_snapshots.h"

#include <memory>

#include "common/text_format.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/io_failure.h"
#include "tracker/engine/record_stream.h"
#include "tracker/engine/report_text.h"

namespace spw {

namespace {

constexpr size_t kReportFirstColumn = kNameColumn;  // 39
constexpr size_t kReportLastColumn = kFileRecordLength;  // 79
constexpr size_t kHeadRuleLength = 34;

// One side of the merge: a snapshot read record by record; EndMarker at its end.
class CompareSide {
 public:
  explicit CompareSide(RunProgress& progress) : progress_(progress) {}
  // False when the file is missing (error 2); other errors end the program.
  bool Open(EngineContext& ctx, const std::string& path, bool missingAllowed) {
    const int rc = file_.Open(ctx.Sys.Drives, ctx.Sys.Time, path, FileMode::Read);
    if (rc == kDosFileNotFound && missingAllowed) return false;
    CheckIo(rc);
    reader_ = std::make_unique<RecordReader>(file_);
    return true;
  }
  // ReadOldRecord / ReadNewRecord.
  void Advance() {
    progress_.Comparing();
    if (!reader_) {
      record_ = EndMarker();
      return;
    }
    if (!reader_->Next(record_)) record_ = EndMarker();
  }
  const SnapshotRecord& Record() const { return record_; }
  std::string_view Key() const { return RecordKey(record_); }
  bool AtEnd() const { return IsEndMarker(record_); }
  void Close() {
    reader_.reset();
    if (file_.IsOpen()) CheckIo(file_.Close());
  }

 private:
  RunProgress& progress_;
  DosFile file_;
  std::unique_ptr<RecordReader> reader_;
  SnapshotRecord record_ = EndMarker();
};

// A change report with its head and the directory of the last group started in it.
class ChangeReport {
 public:
  ChangeReport(EngineContext& ctx, const std::string& path, const std::string& header) {
    CheckIo(file_.Create(ctx.Sys.Drives, ctx.Sys.Time, path));
    writer_ = std::make_unique<TextWriter>(file_);
    writer_->Line(header);
    writer_->Line(std::string(kHeadRuleLength, '\xC4') + " ");
  }
  // True when the record's directory starts a new group.
  bool NewGroup(const SnapshotRecord& r) {
    std::string dir = GroupDirectory(r);
    if (dir == lastGroup_) return false;
    lastGroup_ = std::move(dir);
    return true;
  }
  const std::string& Group() const { return lastGroup_; }
  void Line(std::string_view text) { writer_->Line(text); }
  void Close() {
    writer_.reset();
    CheckIo(file_.Close());
  }

 private:
  DosFile file_;
  std::unique_ptr<TextWriter> writer_;
  std::string lastGroup_;
};

std::string_view ReportColumns(const SnapshotRecord& r) { return r.Columns(kReportFirstColumn, kReportLastColumn); }

// The size for the byte sums and the grown/shrunk decision, at its true magnitude when the
// size field was cut. A change confined to the cut digits leaves the record text equal and
// is not a change.
int64_t SizeValue(const SnapshotRecord& r) { return RecordSize(r); }

void ReportChangedFile(ChangeReport& chg, const SnapshotRecord& p, const SnapshotRecord& n, RunValues& run) {
  if (p.Columns(1, kSizeEndColumn) == n.Columns(1, kSizeEndColumn)) return;
  if (chg.NewGroup(p)) {
    chg.Line("Files changed in directory " + chg.Group());
    chg.Line(" ");
  }
  chg.Line(ReportColumns(p));
  chg.Line(ReportColumns(n));
  chg.Line(ChangeMarker(p, n));
  const int64_t ps = SizeValue(p), ns = SizeValue(n);
  if (ns > ps) {
    ++run.GrownCount;
    run.GrownBytes += ns - ps;
  } else if (ps > ns) {
    ++run.ShrunkCount;
    run.ShrunkBytes += ps - ns;
  }
}

void ReportListed(ChangeReport& report, const char* groupTitle, const SnapshotRecord& r) {
  if (report.NewGroup(r)) {
    report.Line(" ");
    report.Line(groupTitle + report.Group());
  }
  report.Line(ReportColumns(r));
}

}  // namespace

std::string GroupDirectory(const SnapshotRecord& r) {
  std::string dir = ConvertText(std::string(r.Columns(1, kDirectoryWidth)), kConvTrimTrailing);
  if (!dir.empty()) dir.pop_back();
  return dir;
}

std::string ChangeMarker(const SnapshotRecord& previous, const SnapshotRecord& now) {
  std::string marker;
  for (size_t col = kReportFirstColumn; col <= kSizeEndColumn; ++col) {
    const std::string_view a = previous.Columns(col, col), b = now.Columns(col, col);
    marker += (a == b) ? ' ' : '^';
  }
  return marker;
}

void CompareSnapshots(EngineContext& ctx, const SnapshotState& snapshot, const PreviousValues& previous,
                      RunValues& run) {
  const DosDateTime now = ctx.Sys.Time.Now();
  run.RunDate = FormatDate(now.Month, now.Day, now.Year);
  run.RunTime = FormatTime(now.Hour, now.Minute);
  const char d = snapshot.DriveLetter;

  CompareSide old(ctx.Progress), fresh(ctx.Progress);
  run.FirstRun = !old.Open(ctx, DataFilePath(d, kPreviousSnapshotFile), true);
  const std::string header = run.FirstRun ? "Initial Run: " + run.RunDate + " " + run.RunTime
                                          : previous.PreviousDate + " " + previous.PreviousTime + " thru " +
                                                run.RunDate + " " + run.RunTime;
  fresh.Open(ctx, DataFilePath(d, kSnapshotFile), false);
  ChangeReport chg(ctx, DataFilePath(d, kChangedReport), header);
  ChangeReport del(ctx, DataFilePath(d, kDeletedReport), header);
  ChangeReport add(ctx, DataFilePath(d, kAddedReport), header);

  old.Advance();
  fresh.Advance();
  while (!old.AtEnd() || !fresh.AtEnd()) {
    const std::string_view ok = old.Key(), nk = fresh.Key();
    if (ok == nk) {
      ReportChangedFile(chg, old.Record(), fresh.Record(), run);
      old.Advance();
      fresh.Advance();
    } else if (TextLess(ok, nk)) {
      ReportListed(del, "Files deleted from directory ", old.Record());
      run.DeletedBytes += SizeValue(old.Record());
      ++run.DeletedCount;
      old.Advance();
    } else {
      if (!run.FirstRun) {
        ReportListed(add, "Files added to directory ", fresh.Record());
        run.AddedBytes += SizeValue(fresh.Record());
        ++run.AddedCount;
      }
      fresh.Advance();
    }
  }

  if (run.FirstRun) {
    add.Line(kInitialRunLine);
  } else {
    old.Close();
    CheckIo(DeleteFile(ctx.Sys.Drives, DataFilePath(d, kPreviousSnapshotFile)));
  }
  fresh.Close();
  chg.Close();
  del.Close();
  add.Close();
}

}  // namespace spw
