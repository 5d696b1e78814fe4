#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tv/view.h"

namespace spw::tv {

// The order in which Tab (Forward) and Shift+Tab (Backward) move the focus.
enum class TabOrder { Forward, Backward };

// A view made of views. Children are kept front first (the first one is on top); the tab
// order is the order of insertion. One child is current: it gets the keys and commands
// (after the children that pre-process them and before those that post-process them);
// mouse events go to the front child under the pointer; broadcasts go to every child.
class Group : public View {
 public:
  explicit Group(const Rect& bounds);
  ~Group() override;

  // Inserts at the front; the group owns the view. A centred view is placed in the middle.
  // A selectable view inserted becomes current unless the oldest view is selectable (then
  // that one stays current); SelectNext(TabOrder::Forward) afterwards focuses the first
  // control.
  template <class T>
  T* Insert(std::unique_ptr<T> v) {
    T* raw = v.get();
    owned_.push_back(std::move(v));
    InsertView(*raw);
    return raw;
  }
  template <class T, class... Args>
  T* Add(Args&&... args) {
    return Insert(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Inserts a view the caller keeps owning.
  void InsertView(View& v);
  // Takes the view out; returns it when the group owned it.
  std::unique_ptr<View> Remove(View* v);
  // Moves v just in front of target (nullptr: to the back).
  void PutInFrontOf(View* v, View* target);

  const std::vector<View*>& Children() const { return children_; }
  View* Current() const { return current_; }
  void SetCurrent(View* v);
  // The current child again after a change: the back one when it can be selected, else the
  // front-most selectable one (closing a window activates the one now in front).
  void ResetCurrent();
  // Focus to the next (Forward, as Tab) or previous (Backward, as Shift+Tab) selectable child
  // in tab order.
  void SelectNext(TabOrder order);
  View* FirstThat(const std::function<bool(View*)>& test) const;

  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  void ChangeBounds(const Rect& bounds) override;
  void SetState(uint16_t flags, bool on) override;
  bool Valid(int command) override;
  int Execute() override;
  void EndModal(int command) override;
  int EndState() const { return endState_; }

  enum class Phase { Focused, PreProcess, PostProcess };
  Phase CurrentPhase() const { return phase_; }

 private:
  void Deliver(View* v, Event& e);
  bool Holds(View* v) const;
  std::vector<View*> children_;
  std::vector<std::unique_ptr<View>> owned_;
  View* current_ = nullptr;
  Phase phase_ = Phase::Focused;
  int endState_ = 0;
};

// Frees a view taken out of its owner after the event that removed it is done with it.
void Destroy(View* v);

}  // namespace spw::tv
