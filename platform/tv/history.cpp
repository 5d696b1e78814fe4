#include "platform/tv/history.h"

#include <algorithm>

#include "platform/tv/application.h"
#include "platform/tv/commands.h"
#include "platform/tv/group.h"
#include "platform/tv/input_line.h"
#include "platform/tv/key_codes.h"
#include "platform/tv/scroll_bar.h"

namespace spw::tv {
namespace {

constexpr uint8_t kHistoryPalette[] = {22, 23};
constexpr uint8_t kHistoryWindowPalette[] = {19, 19, 21, 24, 23, 19, 20};
constexpr uint8_t kHistoryViewerPalette[] = {6, 6, 7, 6, 6};
constexpr const char* kIcon = "\xDE~\x19~\xDD";

}  // namespace

HistoryViewer::HistoryViewer(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
                             std::vector<std::string> entries)
    : ListViewer(bounds, 1, hScrollBar, vScrollBar), entries_(std::move(entries)) {
  SetRange(static_cast<int>(entries_.size()));
  if (Range > 1) FocusItem(1);
  int longest = 0;
  for (const std::string& s : entries_) longest = std::max(longest, static_cast<int>(s.size()));
  if (hScrollBar) hScrollBar->SetRange(0, std::max(longest - Size().X + 3, 0));
}

Palette HistoryViewer::GetPalette() const { return kHistoryViewerPalette; }

std::string HistoryViewer::GetText(int item, int maxLen) const {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  return entries_[static_cast<size_t>(item)].substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

void HistoryViewer::HandleEvent(Event& e) {
  if ((e.What == ev::kMouseDown && e.Mouse.DoubleClick) || (e.What == ev::kKeyDown && e.Key.Code() == kb::kEnter)) {
    if (e.What == ev::kMouseDown) ListViewer::HandleEvent(e);
    EndModal(cm::kOK);
    ClearEvent(e);
    return;
  }
  if (e.What == ev::kKeyDown && e.Key.Code() == kb::kEsc) {
    EndModal(cm::kCancel);
    ClearEvent(e);
    return;
  }
  ListViewer::HandleEvent(e);
}

HistoryWindow::HistoryWindow(const Rect& bounds, std::vector<std::string> entries)
    : Window(bounds, "", kNoNumber) {
  Flags = wf::kClose;
  ScrollBar* h = StandardScrollBar(BarSide::Bottom, BarKeys::Answered);
  ScrollBar* v = StandardScrollBar(BarSide::Right, BarKeys::Answered);
  viewer_ = Insert(std::make_unique<HistoryViewer>(GetExtent().Grown(-1, -1), h, v, std::move(entries)));
  viewer_->Select();
}

Palette HistoryWindow::GetPalette() const { return kHistoryWindowPalette; }

std::string HistoryWindow::Selection() const { return viewer_->GetText(viewer_->Focused, 255); }

void HistoryWindow::HandleEvent(Event& e) {
  if (e.What == ev::kMouseDown && !ContainsMouse(e.Mouse.Where)) {
    EndModal(cm::kCancel);
    ClearEvent(e);
    return;
  }
  Window::HandleEvent(e);
}

History::History(const Rect& bounds, InputLine* link, int historyId) : View(bounds), Link(link), HistoryId(historyId) {
  Options |= of::kPostProcess;
  EventMask |= ev::kBroadcast;
}

Palette History::GetPalette() const { return kHistoryPalette; }

void History::Draw(Canvas& c) {
  DrawBuffer b(Size().X);
  b.MoveCStr(0, kIcon, GetColor(0x0102));
  c.WriteBuf(0, 0, Size().X, b);
}

void History::Record() {
  if (Application* app = App(); app && Link) app->Histories().Add(HistoryId, Link->Data);
}

void History::Open() {
  Application* app = App();
  Group* owner = Owner();
  if (!app || !owner || !Link) return;
  if (!Link->GetState(sf::kFocused)) Link->Select();
  Record();
  Rect r = Link->GetBounds();
  r.A.X--;
  r.B.X++;
  r.B.Y += 7;
  r.A.Y--;
  r = r.Intersected(owner->GetExtent());
  r.B.Y--;
  std::vector<std::string> entries(app->Histories().Entries(HistoryId).rbegin(), app->Histories().Entries(HistoryId).rend());
  HistoryWindow w(r, std::move(entries));
  owner->InsertView(w);
  struct TakeOut {
    Group* Owner;
    View* Shown;
    InputLine* Link;
    ~TakeOut() {
      Owner->Remove(Shown);
      Link->Select();
    }
  } takeOut{owner, &w, Link};
  if (app->ExecView(w) == cm::kOK) {
    Link->SetData(w.Selection());
    Link->DrawView();
  }
}

void History::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (!Link) return;
  if (e.What == ev::kMouseDown || (e.What == ev::kKeyDown && CtrlToArrow(e.Key.Code()) == kb::kDown && Link->GetState(sf::kFocused))) {
    ClearEvent(e);
    Open();
  } else if (e.What == ev::kBroadcast &&
             ((e.Message.Command == cm::kReleasedFocus && e.Message.Source == Link) || e.Message.Command == cm::kRecordHistory)) {
    Record();
  }
}

}  // namespace spw::tv
