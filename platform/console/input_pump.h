#pragma once

namespace spw {

// What the keyboard and the mouse read through: the console's hand-over of the screen and
// its intake of the backend's events. Poll takes in what has come (one key or one button
// change); WaitForKey waits until a key is queued.
class InputPump {
 public:
  virtual void Poll() = 0;
  virtual void WaitForKey() = 0;

 protected:
  ~InputPump() = default;
};

}  // namespace spw
