#include "platform/graphics/png_frame_saver.h"

#include <cstdio>

#include "platform/graphics/png_writer.h"

namespace spw {

PngFrameSaver::PngFrameSaver(std::unique_ptr<Presenter> next, std::string dir, std::string program)
    : next_(std::move(next)), dir_(std::move(dir)), program_(std::move(program)) {}

std::string FrameFileName(const std::string& program, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "%04d", n);
  return program + "-" + number + ".png";
}

void PngFrameSaver::Show(const GraphicsFrame& frame) {
  if (frame.Pixels != nullptr && (!haveVersion_ || frame.Version != lastVersion_)) {
    haveVersion_ = true;
    lastVersion_ = frame.Version;
    ++saved_;
    WritePng(dir_ + "/" + FrameFileName(program_, saved_), *frame.Pixels, frame.Colors);
  }
  next_->Show(frame);
}

}  // namespace spw
