#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/presenter.h"

namespace spw {

// Passes frames on to another presenter and also saves every frame it shows (each new
// version once) as DIR/<program>-NNNN.png, NNNN going on after the highest number the folder
// holds for the program when the first frame comes; each name is taken with O_EXCL, so a
// frame of an earlier run or of one running at the same time is never written over.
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
  int nextNumber_ = 0;  // the number the next frame tries; 0 before the first
  bool haveVersion_ = false;
  uint64_t lastVersion_ = 0;
};

// The file name of the frame numbered n (from 1): "<program>-0001.png".
std::string FrameFileName(const std::string& program, int n);
// The number of a frame file's name of this program ("<program>-" at least four digits
// ".png"), 0 for any other name; the highest such number in a folder (0 for none).
int FrameNumberOfName(const std::string& program, const std::string& fileName);
int HighestFrameNumber(const std::string& dir, const std::string& program);

}  // namespace spw
