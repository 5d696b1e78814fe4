#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/presenter.h"

namespace spw {

// Passes frames on to another presenter and also saves every frame it shows (each new
// version once) as DIR/<program>-NNNN.png, NNNN counting from 0001.
class PngFrameSaver : public Presenter {
 public:
  PngFrameSaver(std::unique_ptr<Presenter> next, std::string dir, std::string program);

  void Enter() override { next_->Enter(); }
  void Show(const GraphicsFrame& frame) override;
  void Leave() override { next_->Leave(); }
  ImagePlacement Placement() const override { return next_->Placement(); }
  int Saved() const { return saved_; }

 private:
  std::unique_ptr<Presenter> next_;
  std::string dir_, program_;
  int saved_ = 0;
  bool haveVersion_ = false;
  uint64_t lastVersion_ = 0;
};

// The file name of the frame numbered n (from 1): "<program>-0001.png".
std::string FrameFileName(const std::string& program, int n);

}  // namespace spw
