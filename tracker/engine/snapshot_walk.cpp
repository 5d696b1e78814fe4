#include "tracker/engine/snapshot_walk.h"

#include <cstring>

#include "common/number_text.h"
#include "common/screen_frame.h"
#include "platform/console/console.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/host_path.h"
#include "tracker/engine/io_failure.h"

namespace spw {

namespace {

constexpr int kCountColumn = 43;
constexpr int64_t kEchoEvery = 100;
constexpr int64_t kPaceCheckMask = 63;  // look at the clock every 64 files
constexpr size_t kEchoTextWidth = 69;

}  // namespace

SnapshotWalk::SnapshotWalk(EngineContext& ctx, RunScreen& screen, SnapshotState& state, DosFile& walkFile)
    : ctx_(ctx), screen_(screen), state_(state), walkFile_(walkFile), buffer_(kWalkBufferRecords) {}

bool SnapshotWalk::ReadDir(const std::string& hostDir, bool isDriveRoot, size_t depth) {
  if (lists_.size() <= depth) lists_.resize(depth + 1);
  std::vector<DirEntry>& list = lists_[depth];
  list.clear();
  const int rc = ReadDirectory(ctx_.Sys.Drives, hostDir, isDriveRoot, "*.*", kAttrEveryEntry, list);
  if (rc != 0) {
    list.clear();
    return false;
  }
  return true;
}

void SnapshotWalk::ShowCount() {
  Console& con = ctx_.Sys.Con;
  con.GotoCell(kCountColumn, echoRow_);
  con.Write(std::to_string(state_.FilesCounted));
}

void SnapshotWalk::CountFiles(const std::string& dosDir, const std::string& hostDir, bool isDriveRoot) {
  const size_t depth = depth_;
  if (!ReadDir(hostDir, isDriveRoot, depth)) return;
  // The list of this depth stays valid while deeper levels use their own lists.
  for (size_t i = 0; i < lists_[depth].size(); ++i) {
    const DirEntry& e = lists_[depth][i];
    if (!IsDirectoryAttr(e.Attr)) {
      ++state_.FilesCounted;
      if ((state_.FilesCounted & kPaceCheckMask) == 0 && screen_.Pacer().Due()) {
        ShowCount();
        screen_.Pacer().Flush();
      }
    } else if (!IsDotName(e.Name)) {
      const std::string childDos = dosDir + e.Name + "\\";
      const std::string childHost = JoinHostPath(hostDir, e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName);
      ++depth_;
      CountFiles(childDos, childHost, false);
      --depth_;
    }
  }
}

void SnapshotWalk::EndCounting() {
  ShowCount();
  screen_.Pacer().Flush();
}

void SnapshotWalk::Echo(const SnapshotRecord& r) {
  Console& con = ctx_.Sys.Con;
  std::string line = std::to_string(state_.FilesRecorded);
  if (line.size() < 6) line.insert(0, 6 - line.size(), ' ');
  std::string fields(r.Columns(1, kKeyLength));
  fields += ' ';
  fields += r.Columns(kSizeColumn, kSizeEndColumn);
  line += ' ';
  line += fields.substr(0, kEchoTextWidth);
  con.GotoCell(1, echoRow_);
  con.WriteGlyphs(line);  // names may hold control codes: shown as glyphs
  con.WriteLine();
  echoRow_ = con.CursorRow();
}

void SnapshotWalk::ShowProcessing() {
  Console& con = ctx_.Sys.Con;
  con.SetWindow(1, 1, 80, 25);
  BottomLine(con, ctx_.Colors,
             "Processing   (" + NumberText(state_.FilesProcessed, 0) + " of " + NumberText(state_.FilesCounted, 0) + ")");
  con.SetWindow(5, 4, 75, 23);
}

void SnapshotWalk::RecordFiles(const std::string& dosDir, const std::string& hostDir, bool isDriveRoot) {
  const size_t depth = depth_;
  if (!ReadDir(hostDir, isDriveRoot, depth)) return;
  const DirectoryField dirField(dosDir);
  SnapshotRecord record;
  for (size_t i = 0; i < lists_[depth].size(); ++i) {
    const DirEntry& e = lists_[depth][i];
    if (!IsDirectoryAttr(e.Attr)) {
      MakeFileRecord(dirField, e.Name, e.Size, e.Date, e.Time, record);
      state_.SpaceInUse += static_cast<int64_t>(e.Size);
      ++state_.FilesRecorded;
      if (state_.FilesRecorded % kEchoEvery == 0) Echo(record);
      ++state_.FilesProcessed;
      // The bottom line is brought up to date whenever the screen is handed over.
      if (state_.FilesProcessed == 1 ||
          ((state_.FilesProcessed & kPaceCheckMask) == 0 && screen_.Pacer().Due())) {
        ShowProcessing();
        ctx_.Sys.Con.GotoCell(1, echoRow_);
        screen_.Pacer().Flush();
      }
      AppendRecord(record);
    } else if (!IsDotName(e.Name)) {
      const std::string childDos = dosDir + e.Name + "\\";
      const std::string childHost = JoinHostPath(hostDir, e.HostName.empty() ? HostNameFromDos(e.Name) : e.HostName);
      ++depth_;
      RecordFiles(childDos, childHost, false);
      --depth_;
    }
  }
}

void SnapshotWalk::EndRecording() {
  if (state_.FilesProcessed > 0) {
    ShowProcessing();
    ctx_.Sys.Con.GotoCell(1, echoRow_);
  }
  screen_.Pacer().Flush();
}

void SnapshotWalk::AppendRecord(const SnapshotRecord& r) {
  buffer_[fill_++] = r;
  if (fill_ == buffer_.size()) FlushRecords();
}

void SnapshotWalk::FlushRecords() {
  if (fill_ == 0) return;
  CheckIo(walkFile_.Write(buffer_.data(), fill_ * kRecordBytes));
  fill_ = 0;
}

}  // namespace spw
