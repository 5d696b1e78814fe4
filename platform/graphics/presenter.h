#pragma once
#include <cstdint>

#include "platform/graphics/colors.h"
#include "platform/graphics/image_placement.h"
#include "platform/graphics/surface.h"

namespace spw {

// One state of the screen to show: its pixels, what each index shows, and a number that
// changes whenever either changes.
struct GraphicsFrame {
  const Surface* Pixels = nullptr;
  Palette Colors = kStandardColors;
  uint64_t Version = 0;
};

// Where the graphics screen goes: Enter when graphics start, Show each time the program
// waits for input (a frame already shown as it stands may be skipped), Leave when the text
// screen comes back.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Enter() = 0;
  virtual void Show(const GraphicsFrame& frame) = 0;
  virtual void Leave() = 0;
  // The terminal cells the last frame covers (nothing shown: no cells).
  virtual ImagePlacement Placement() const { return {}; }
};

// Shows nothing (tests, and programs without a terminal).
class NullPresenter : public Presenter {
 public:
  void Enter() override {}
  void Show(const GraphicsFrame&) override {}
  void Leave() override {}
};

}  // namespace spw
