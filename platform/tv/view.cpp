#include "platform/tv/view.h"

#include <algorithm>

#include "platform/tv/application.h"
#include "platform/tv/commands.h"
#include "platform/tv/group.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {

View::View(const Rect& bounds) : origin_(bounds.A), size_(bounds.Size()) {}

void View::Locate(Rect bounds) {
  Point min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, max.X);
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, max.Y);
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  DrawView();
}

void View::MoveTo(int x, int y) { Locate(Rect(Point{x, y}, Point{x, y} + size_)); }
void View::GrowTo(int w, int h) { Locate(Rect(origin_.X, origin_.Y, origin_.X + w, origin_.Y + h)); }

void View::ChangeBounds(const Rect& bounds) {
  origin_ = bounds.A;
  size_ = bounds.Size();
}

void View::SizeLimits(Point& min, Point& max) const {
  min = {0, 0};
  max = owner_ ? owner_->Size() : Point{10000, 10000};
}

Rect View::CalcBounds(Point delta) const {
  Rect r = GetBounds();
  const Point s = owner_ ? owner_->Size() : Point{};
  auto grow = [&](int& v, int size, int d) {
    if (GrowMode & gf::kGrowRel) {
      if (size != d) v = (v * size + ((size - d) >> 1)) / (size - d);
    } else {
      v += d;
    }
  };
  if (GrowMode & gf::kGrowLoX) grow(r.A.X, s.X, delta.X);
  if (GrowMode & gf::kGrowHiX) grow(r.B.X, s.X, delta.X);
  if (GrowMode & gf::kGrowLoY) grow(r.A.Y, s.Y, delta.Y);
  if (GrowMode & gf::kGrowHiY) grow(r.B.Y, s.Y, delta.Y);
  Point min, max;
  SizeLimits(min, max);
  r.B.X = r.A.X + std::clamp(r.Width(), min.X, max.X);
  r.B.Y = r.A.Y + std::clamp(r.Height(), min.Y, max.Y);
  return r;
}

Point View::MakeGlobal(Point local) const {
  for (const View* v = this; v; v = v->owner_) local += v->origin_;
  return local;
}

Point View::MakeLocal(Point global) const {
  for (const View* v = this; v; v = v->owner_) global -= v->origin_;
  return global;
}

bool View::ContainsMouse(Point global) const { return GetExtent().Contains(MakeLocal(global)); }

void View::SetState(uint16_t flags, bool on) {
  if (on)
    State |= flags;
  else
    State &= static_cast<uint16_t>(~flags);
  if (flags & sf::kSelected && owner_ && owner_->GetState(sf::kFocused)) SetState(sf::kFocused, on);
  if (flags & sf::kFocused && owner_)
    Message(owner_, ev::kBroadcast, on ? cm::kReceivedFocus : cm::kReleasedFocus, this);
  if (flags & sf::kVisible && owner_ && !on && owner_->Current() == this) owner_->ResetCurrent();
  DrawView();
}

void View::Show() {
  if (!GetState(sf::kVisible)) SetState(sf::kVisible, true);
}

void View::Hide() {
  if (GetState(sf::kVisible)) SetState(sf::kVisible, false);
}

void View::Select() {
  if (!(Options & of::kSelectable)) return;
  if (Options & of::kTopSelect) MakeFirst();
  if (owner_) owner_->SetCurrent(this);
}

void View::MakeFirst() {
  if (owner_ && !owner_->Children().empty()) owner_->PutInFrontOf(this, owner_->Children().front());
}

void View::Draw(Canvas& c) {
  const uint8_t attr = MapColor(1);
  for (int y = 0; y < size_.Y; ++y) c.WriteChar(0, y, ' ', attr, size_.X);
}

void View::DrawView() {
  if (Application* app = App()) app->Invalidate();
}

uint8_t View::MapColor(uint8_t index) const {
  uint8_t c = index;
  for (const View* v = this; v; v = v->owner_) {
    const Palette p = v->GetPalette();
    if (p.empty()) continue;
    if (c == 0 || c > p.size()) return kErrorAttr;
    c = p[c - 1];
    if (c == 0) return kErrorAttr;
  }
  return c;
}

ColorPair View::GetColor(uint16_t indices) const {
  const uint8_t lo = MapColor(static_cast<uint8_t>(indices & 0xFF));
  const uint8_t hi = (indices >> 8) ? MapColor(static_cast<uint8_t>(indices >> 8)) : 0;
  return static_cast<ColorPair>(hi << 8 | lo);
}

void View::HandleEvent(Event& e) {
  if (e.What != ev::kMouseDown) return;
  if (!GetState(sf::kSelected) && !GetState(sf::kDisabled) && (Options & of::kSelectable)) {
    Select();
    if (!(Options & of::kFirstClick)) ClearEvent(e);
  }
}

void View::ClearEvent(Event& e) {
  e.What = ev::kNothing;
  e.Message.Source = this;
}

void View::GetEvent(Event& e) {
  if (Application* app = App())
    app->GetEvent(e);
  else
    e.What = ev::kNothing;
}

void View::PutEvent(const Event& e) {
  if (Application* app = App()) app->PutEvent(e);
}

bool View::MouseEvent(Event& e, uint16_t mask) {
  do {
    GetEvent(e);
  } while (!(e.What & (mask | ev::kMouseUp)));
  return e.What != ev::kMouseUp;
}

bool View::CommandEnabled(int command) const {
  const Application* app = App();
  return !app || app->CommandEnabled(command);
}

int View::Execute() { return cm::kCancel; }

void View::EndModal(int command) {
  if (View* top = TopView(); top && top != this) top->EndModal(command);
}

bool View::Valid(int) { return true; }

Application* View::App() const {
  const View* v = this;
  while (v->owner_) v = v->owner_;
  return dynamic_cast<Application*>(const_cast<View*>(v));
}

View* View::TopView() {
  if (Application* app = App()) return app->ModalView();
  return nullptr;
}

// ---- Dragging ---------------------------------------------------------------------------

namespace {

// Bounds moved to origin p (kept so that at least one cell stays inside the limits, and
// inside them wholly on the sides the mode limits).
Rect MovedWithin(const Rect& r, Point p, uint8_t mode, const Rect& limits) {
  const Point s = r.Size();
  p.X = std::min(std::max(p.X, limits.A.X - s.X + 1), limits.B.X - 1);
  p.Y = std::min(std::max(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1);
  if (mode & dm::kLimitLoX) p.X = std::max(p.X, limits.A.X);
  if (mode & dm::kLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
  if (mode & dm::kLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
  if (mode & dm::kLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
  return Rect(p, p + s);
}

Rect GrownWithin(const Rect& r, Point s, Point minSize, Point maxSize) {
  s.X = std::clamp(s.X, minSize.X, maxSize.X);
  s.Y = std::clamp(s.Y, minSize.Y, maxSize.Y);
  return Rect(r.A, r.A + s);
}

}  // namespace

void View::DragView(Event& e, uint8_t mode, const Rect& limits, Point minSize, Point maxSize) {
  SetState(sf::kDragging, true);
  if (e.What == ev::kMouseDown)
    DragByMouse(e, mode, limits, minSize, maxSize);
  else
    DragByKeys(e, mode, limits, minSize, maxSize);  // Esc puts the bounds back itself
  SetState(sf::kDragging, false);
}

void View::DragByMouse(Event& e, uint8_t mode, const Rect& limits, Point minSize, Point maxSize) {
  const Point start = owner_ ? owner_->MakeLocal(e.Mouse.Where) : e.Mouse.Where;
  const Rect from = GetBounds();
  bool more = true;
  while (more) {
    more = MouseEvent(e, ev::kMouseMove);
    const Point at = owner_ ? owner_->MakeLocal(e.Mouse.Where) : e.Mouse.Where;
    const Point d = at - start;
    if (mode & dm::kDragMove)
      Locate(MovedWithin(from, from.A + d, mode, limits));
    else
      Locate(GrownWithin(from, from.Size() + d, minSize, maxSize));
  }
}

bool View::DragByKeys(Event& e, uint8_t mode, const Rect& limits, Point minSize, Point maxSize) {
  const Rect saved = GetBounds();
  bool growing = !(mode & dm::kDragMove);
  for (;;) {
    GetEvent(e);
    if (e.What == ev::kMouseDown) continue;
    if (e.What != ev::kKeyDown) continue;
    const uint16_t key = CtrlToArrow(e.Key.Code());
    Rect r = GetBounds();
    Point d{};
    switch (key) {
      case kb::kLeft: d = {-1, 0}; break;
      case kb::kRight: d = {1, 0}; break;
      case kb::kUp: d = {0, -1}; break;
      case kb::kDown: d = {0, 1}; break;
      case kb::kCtrlLeft: d = {-8, 0}; break;
      case kb::kCtrlRight: d = {8, 0}; break;
      case kb::kCtrlUp: d = {0, -4}; break;
      case kb::kCtrlDown: d = {0, 4}; break;
      case kb::kTab:
        // Terminals give Shift+arrows as plain arrows, so Tab switches between moving and
        // resizing when the view allows both.
        if ((mode & dm::kDragMove) && (mode & dm::kDragGrow)) growing = !growing;
        continue;
      case kb::kHome: if (!growing) Locate(MovedWithin(r, {limits.A.X, r.A.Y}, mode, limits)); continue;
      case kb::kEnd: if (!growing) Locate(MovedWithin(r, {limits.B.X - r.Width(), r.A.Y}, mode, limits)); continue;
      case kb::kPgUp: if (!growing) Locate(MovedWithin(r, {r.A.X, limits.A.Y}, mode, limits)); continue;
      case kb::kPgDn: if (!growing) Locate(MovedWithin(r, {r.A.X, limits.B.Y - r.Height()}, mode, limits)); continue;
      case kb::kEnter: return true;
      case kb::kEsc: Locate(saved); return false;
      default: continue;
    }
    if (growing)
      Locate(GrownWithin(r, r.Size() + d, minSize, maxSize));
    else
      Locate(MovedWithin(r, r.A + d, mode, limits));
  }
}

View* Message(View* receiver, uint16_t what, int command, View* source, int number) {
  if (!receiver) return nullptr;
  Event e;
  e.What = what;
  e.Message.Command = command;
  e.Message.Source = source;
  e.Message.Number = number;
  receiver->HandleEvent(e);
  return e.What == ev::kNothing ? e.Message.Source : nullptr;
}

}  // namespace spw::tv
