#pragma once

#include "platform/dos/environment.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/presenter.h"

namespace spw::test {

// A presenter that keeps a copy of every frame it is shown.
class RecordingPresenter : public Presenter {
 public:
  void Enter() override { ++Enters; }
  void Show(const GraphicsFrame& frame) override {
    Frames.push_back(*frame.Pixels);
    Palettes.push_back(frame.Colors);
  }
  void Leave() override { ++Leaves; }
  int Enters = 0, Leaves = 0;
  std::vector<Surface> Frames;
  std::vector<Palette> Palettes;
};

// Graphics on the installed fonts, opened (VGA unless SPW_ADAPTER is set first).
struct GraphicsFixture {
  MapEnvironment Env;
  RecordingPresenter Shown;
  Graphics G{Env, Shown};
  int Open() { return G.OpenGraphics(); }
  uint8_t At(int x, int y) const { return G.Screen().At(x, y); }
};

}  // namespace spw::test
