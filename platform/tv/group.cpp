#include "platform/tv/group.h"

#include <algorithm>

#include "platform/tv/application.h"
#include "platform/tv/commands.h"

namespace spw::tv {

Group::Group(const Rect& bounds) : View(bounds) { EventMask |= ev::kMouseWheel; }

Group::~Group() {
  for (View* v : children_) v->owner_ = nullptr;
}

void Group::InsertView(View& v) {
  if (v.Options & of::kCenterX) v.origin_.X = (Size().X - v.Size().X) / 2;
  if (v.Options & of::kCenterY) v.origin_.Y = (Size().Y - v.Size().Y) / 2;
  v.owner_ = this;
  children_.insert(children_.begin(), &v);
  if (GetState(sf::kActive)) v.SetState(sf::kActive, true);
  // As the classic framework does: the oldest view stays current when it can be selected;
  // otherwise the newest selectable view becomes current (in a window, whose oldest view is
  // its frame, the last control inserted has the focus until the builder moves it).
  auto usable = [](const View* x) { return x->GetState(sf::kVisible) && (x->Options & of::kSelectable); };
  if (usable(&v)) SetCurrent(usable(children_.back()) ? children_.back() : &v);
  DrawView();
}

std::unique_ptr<View> Group::Remove(View* v) {
  auto it = std::find(children_.begin(), children_.end(), v);
  if (it == children_.end()) return nullptr;
  DrawView();
  const bool wasCurrent = current_ == v;
  if (wasCurrent) SetCurrent(nullptr);
  children_.erase(std::find(children_.begin(), children_.end(), v));
  if (wasCurrent) ResetCurrent();
  v->owner_ = nullptr;
  auto own = std::find_if(owned_.begin(), owned_.end(), [v](const auto& p) { return p.get() == v; });
  if (own == owned_.end()) return nullptr;
  std::unique_ptr<View> out = std::move(*own);
  owned_.erase(own);
  return out;
}

void Group::PutInFrontOf(View* v, View* target) {
  if (v == target || !Holds(v)) return;
  children_.erase(std::find(children_.begin(), children_.end(), v));
  auto at = target ? std::find(children_.begin(), children_.end(), target) : children_.end();
  children_.insert(at, v);
  DrawView();
}

bool Group::Holds(View* v) const { return std::find(children_.begin(), children_.end(), v) != children_.end(); }

void Group::SetCurrent(View* v) {
  if (current_ == v) return;
  View* old = current_;
  current_ = v;
  if (old && Holds(old)) old->SetState(sf::kSelected, false);
  if (v) v->SetState(sf::kSelected, true);
}

void Group::ResetCurrent() {
  auto usable = [](const View* x) { return x->GetState(sf::kVisible) && !x->GetState(sf::kDisabled) && (x->Options & of::kSelectable); };
  View* pick = nullptr;
  if (!children_.empty() && usable(children_.back()))
    pick = children_.back();
  else
    pick = FirstThat(usable);
  if (pick && (pick->Options & of::kTopSelect))
    pick->Select();
  else
    SetCurrent(pick);
}

void Group::SelectNext(TabOrder direction) {
  const bool backwards = direction == TabOrder::Backward;
  // Tab order is insertion order: the back of the Z-order first.
  std::vector<View*> order(children_.rbegin(), children_.rend());
  auto usable = [](View* v) { return v->GetState(sf::kVisible) && !v->GetState(sf::kDisabled) && (v->Options & of::kSelectable); };
  if (order.empty()) return;
  const int n = static_cast<int>(order.size());
  int at = static_cast<int>(std::find(order.begin(), order.end(), current_) - order.begin());
  if (at == n) at = backwards ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    View* v = order[static_cast<size_t>(((at + (backwards ? -step : step)) % n + n) % n)];
    if (v != current_ && usable(v)) {
      v->Select();
      return;
    }
  }
}

View* Group::FirstThat(const std::function<bool(View*)>& test) const {
  for (View* v : children_)
    if (test(v)) return v;
  return nullptr;
}

void Group::Draw(Canvas& c) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    View* v = *it;
    if (!v->GetState(sf::kVisible)) continue;
    if (v->GetState(sf::kShadow)) {
      const Rect b = v->GetBounds();
      c.Shade(Rect(b.B.X, b.A.Y + 1, b.B.X + 2, b.B.Y), kShadowAttr);
      c.Shade(Rect(b.A.X + 2, b.B.Y, b.B.X + 2, b.B.Y + 1), kShadowAttr);
    }
    Canvas sub = c.Sub(v->GetBounds());
    if (!sub.Clip().Empty()) v->Draw(sub);
  }
}

void Group::Deliver(View* v, Event& e) {
  if (!v || !Holds(v) || !(v->EventMask & e.What)) return;
  if (v->GetState(sf::kDisabled) && (e.What & (ev::kPositional | ev::kFocused))) return;
  v->HandleEvent(e);
}

void Group::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.What == ev::kNothing) return;
  const std::vector<View*> snapshot = children_;
  if (e.What & ev::kFocused) {
    phase_ = Phase::PreProcess;
    for (View* v : snapshot) {
      if (e.What == ev::kNothing) break;
      if (v->Options & of::kPreProcess) Deliver(v, e);
    }
    phase_ = Phase::Focused;
    if (e.What != ev::kNothing) Deliver(current_, e);
    phase_ = Phase::PostProcess;
    for (View* v : snapshot) {
      if (e.What == ev::kNothing) break;
      if (v->Options & of::kPostProcess) Deliver(v, e);
    }
    phase_ = Phase::Focused;
  } else if (e.What & ev::kPositional) {
    phase_ = Phase::Focused;
    for (View* v : snapshot)
      if (v->GetState(sf::kVisible) && v->ContainsMouse(e.Mouse.Where)) {
        Deliver(v, e);
        break;
      }
  } else {
    for (View* v : snapshot) {
      if (e.What == ev::kNothing) break;
      Deliver(v, e);
    }
  }
}

void Group::ChangeBounds(const Rect& bounds) {
  const Point delta = bounds.Size() - Size();
  View::ChangeBounds(bounds);
  if (delta == Point{}) return;
  for (View* v : children_) v->ChangeBounds(v->CalcBounds(delta));
}

void Group::SetState(uint16_t flags, bool on) {
  View::SetState(flags, on);
  if (flags & (sf::kActive | sf::kDragging))
    for (View* v : children_) v->SetState(flags & (sf::kActive | sf::kDragging), on);
  if (flags & sf::kFocused && current_) current_->SetState(sf::kFocused, on);
}

bool Group::Valid(int command) {
  for (View* v : children_)
    if (!v->Valid(command)) return false;
  return true;
}

int Group::Execute() {
  Application* app = App();
  if (!app) return cm::kCancel;
  do {
    endState_ = 0;
    while (endState_ == 0) {
      Event e;
      GetEvent(e);
      if (app == this) app->Bury();
      HandleEvent(e);
    }
  } while (!Valid(endState_));
  return endState_;
}

void Group::EndModal(int command) {
  if (GetState(sf::kModal))
    endState_ = command;
  else
    View::EndModal(command);
}

void Destroy(View* v) {
  if (!v) return;
  Application* app = v->App();
  Group* owner = v->Owner();
  std::unique_ptr<View> own = owner ? owner->Remove(v) : nullptr;
  if (app && own) app->Bury(std::move(own));
}

}  // namespace spw::tv
