#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/presenter.h"

namespace spw {

// Passes frames on to another presenter and also saves every frame it shows (each new
// version once) as DIR/<program>-NNNN.png. The numbers go on after the highest one the
// folder already holds for the program (0001 in an empty folder), so that a run never
// overwrites the frames of an earlier one.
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
  int lastNumber_ = -1;  // the number of the last frame written; -1 before the folder is looked at
  bool haveVersion_ = false;
  uint64_t lastVersion_ = 0;
};

// The file name of the frame numbered n (from 1): "<program>-0001.png".
std::string FrameFileName(const std::string& program, int n);

// The frame number of a file name "<program>-<digits>.png" (at least 4 digits), or 0 for
// any other name.
int FrameNumberOfName(const std::string& program, const std::string& fileName);

// The highest frame number of the program's frames in the folder; 0 when it has none or
// cannot be read.
int HighestFrameNumber(const std::string& dir, const std::string& program);

}  // namespace spw
