#pragma once
#include <cstdint>

#include "platform/tv/canvas.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/event.h"
#include "platform/tv/geometry.h"
#include "platform/tv/palette.h"
#include "platform/tv/view_flags.h"

namespace spw::tv {

class Group;
class Application;

// A rectangle of the screen that draws itself and handles events. Every view has an owner
// (a group) once inserted; its bounds are in the owner's coordinates. Colours come from
// the view's palette, mapped through its owners' palettes up to the application's.
class View {
 public:
  explicit View(const Rect& bounds);
  virtual ~View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry.
  Point Origin() const { return origin_; }
  Point Size() const { return size_; }
  Rect GetBounds() const { return Rect(origin_, origin_ + size_); }
  Rect GetExtent() const { return Rect(Point{}, size_); }
  // The bounds kept within the size limits; the view redrawn.
  void Locate(Rect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int w, int h);
  virtual void ChangeBounds(const Rect& bounds);
  virtual void SizeLimits(Point& min, Point& max) const;
  // The bounds this view takes when its owner's size changes by delta (its grow mode).
  Rect CalcBounds(Point delta) const;
  Point MakeGlobal(Point local) const;
  Point MakeLocal(Point global) const;
  bool ContainsMouse(Point global) const;

  // State and options.
  uint16_t State = sf::kVisible;
  uint16_t Options = 0;
  uint16_t EventMask = ev::kMouseDown | ev::kKeyDown | ev::kCommand;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dm::kLimitLoY;
  bool GetState(uint16_t flags) const { return (State & flags) == flags; }
  virtual void SetState(uint16_t flags, bool on);
  void Show();
  void Hide();
  // Makes the view its owner's current one (and the front one, with the top-select option).
  void Select();
  void MakeFirst();

  // Drawing.
  virtual void Draw(Canvas& c);
  // The screen is painted again before the program next waits for input.
  void DrawView();
  virtual Palette GetPalette() const { return {}; }
  uint8_t MapColor(uint8_t index) const;
  // Two indices at once: low byte for normal text, high byte for the hot part.
  ColorPair GetColor(uint16_t indices) const;

  // The text cursor (view coordinates), shown while the view is focused.
  Point Cursor;
  void SetCursor(int x, int y) { Cursor = {x, y}; }
  void ShowCursor() { SetState(sf::kCursorVis, true); }
  void HideCursor() { SetState(sf::kCursorVis, false); }
  void BlockCursor() { SetState(sf::kCursorIns, true); }
  void NormalCursor() { SetState(sf::kCursorIns, false); }

  // Events.
  virtual void HandleEvent(Event& e);
  void ClearEvent(Event& e);
  void GetEvent(Event& e);
  void PutEvent(const Event& e);
  // Waits for the next mouse event of the mask or a release; false on the release.
  bool MouseEvent(Event& e, uint16_t mask);
  bool CommandEnabled(int command) const;

  // Modal running: Execute runs until EndModal; Valid lets a view refuse to end with a command.
  virtual int Execute();
  virtual void EndModal(int command);
  virtual bool Valid(int command);

  // Moves or resizes the view with the mouse (from the press in e) or the keyboard, inside limits.
  void DragView(Event& e, uint8_t mode, const Rect& limits, Point minSize, Point maxSize);

  Group* Owner() const { return owner_; }
  // The application at the root of the owner chain (nullptr before insertion).
  Application* App() const;
  // The innermost modal view around this one.
  View* TopView();

 private:
  friend class Group;
  bool DragByKeys(Event& e, uint8_t mode, const Rect& limits, Point minSize, Point maxSize);
  void DragByMouse(Event& e, uint8_t mode, const Rect& limits, Point minSize, Point maxSize);
  Point origin_;
  Point size_;
  Group* owner_ = nullptr;
};

// Sends a message (command or broadcast) to a view; returns the view that handled it
// (the one that cleared the event), nullptr when none did.
View* Message(View* receiver, uint16_t what, int command, View* source = nullptr, int number = 0);

}  // namespace spw::tv
