#include "tracker/ui/walk_screen.h"

#include <string>

#include "common/number_text.h"
#include "platform/console/console.h"
#include "textui/screen_pacer.h"
#include "textui/screen_services.h"
#include "tracker/engine/engine_context.h"
#include "tracker/engine/snapshot_record.h"

namespace spw {

namespace {

constexpr int kLightCyan = 11;
constexpr int kBlue = 1;
constexpr int kFirstEchoRow = 3;
constexpr int kCountColumn = 43;
constexpr int64_t kEchoEvery = 100;
constexpr int64_t kPaceCheckMask = 63;  // look at the clock every 64 files
constexpr size_t kEchoTextWidth = 69;

}  // namespace

void WalkScreen::DrawFrame() {
  echoRow_ = kFirstEchoRow;
  con_.Screen().SetWindow(1, 1, 80, 25);
  con_.Screen().SetForeground(kLightCyan);
  con_.Screen().SetBackground(kBlue);
  SingleBox(con_.Screen(), 4, 3, 77, 24);
  con_.Screen().SetWindow(5, 4, 76, 23);
  con_.Screen().ClearWindow();
}

void WalkScreen::ShowCounting() {
  con_.Screen().GotoCell(10, kFirstEchoRow);
  con_.Screen().WriteLine("Counting files...please wait...");
}

void WalkScreen::ShowCount(const SnapshotState& state) {
  con_.Screen().GotoCell(kCountColumn, echoRow_);
  con_.Screen().Write(std::to_string(state.FilesCounted));
}

void WalkScreen::FileCounted(const SnapshotState& state) {
  if ((state.FilesCounted & kPaceCheckMask) == 0 && pacer_.Due()) {
    ShowCount(state);
    pacer_.Flush();
  }
}

void WalkScreen::CountingDone(const SnapshotState& state) {
  ShowCount(state);
  pacer_.Flush();
}

void WalkScreen::Echo(const SnapshotState& state, const SnapshotRecord& r) {
  std::string line = std::to_string(state.FilesRecorded);
  if (line.size() < 6) line.insert(0, 6 - line.size(), ' ');
  std::string fields(r.Columns(1, kKeyLength));
  fields += ' ';
  fields += r.Columns(kSizeColumn, kSizeEndColumn);
  line += ' ';
  line += fields.substr(0, kEchoTextWidth);
  con_.Screen().GotoCell(1, echoRow_);
  con_.Screen().WriteGlyphs(line);  // names may hold control codes: shown as glyphs
  con_.Screen().WriteLine();
  echoRow_ = con_.Screen().CursorRow();
}

void WalkScreen::ShowProcessing(const SnapshotState& state) {
  con_.Screen().SetWindow(1, 1, 80, 25);
  BottomLine(con_.Screen(), colors_,
             "Processing   (" + NumberText(state.FilesProcessed, 0) + " of " + NumberText(state.FilesCounted, 0) + ")");
  con_.Screen().SetWindow(5, 4, 75, 23);
}

void WalkScreen::FileRecorded(const SnapshotState& state, const SnapshotRecord& record) {
  if (state.FilesRecorded % kEchoEvery == 0) Echo(state, record);
  // The bottom line is brought up to date whenever the screen is handed over.
  if (state.FilesProcessed == 1 || ((state.FilesProcessed & kPaceCheckMask) == 0 && pacer_.Due())) {
    ShowProcessing(state);
    con_.Screen().GotoCell(1, echoRow_);
    pacer_.Flush();
  }
}

void WalkScreen::RecordingDone(const SnapshotState& state) {
  if (state.FilesProcessed > 0) {
    ShowProcessing(state);
    con_.Screen().GotoCell(1, echoRow_);
  }
  pacer_.Flush();
}

void WalkScreen::Close(const SavedTextScreen& savedScreen) {
  con_.Mouse().ShowPointer();
  con_.Screen().SetWindow(1, 2, 80, 24);
  con_.Screen().ClearWindow();
  con_.Screen().SetWindow(1, 1, 80, 25);
  savedScreen.Restore(con_.Screen());
}

}  // namespace spw
