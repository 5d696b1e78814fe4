#include "platform/graphics/png_frame_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/graphics/png_writer.h"

namespace spw {
namespace {

constexpr size_t kLeastDigits = 4;
constexpr char kFrameSuffix[] = ".png";
constexpr int kLargestNumber = 99'999'999;

// Takes the name for this run: made empty with O_EXCL, so a frame of another run (earlier or
// at the same time) is never written over; false when the name is taken or cannot be made.
bool ClaimName(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

int FrameNumberOfName(const std::string& program, const std::string& fileName) {
  const std::string head = program + "-", tail = kFrameSuffix;
  if (fileName.size() < head.size() + kLeastDigits + tail.size()) return 0;
  if (fileName.compare(0, head.size(), head) != 0) return 0;
  if (fileName.compare(fileName.size() - tail.size(), tail.size(), tail) != 0) return 0;
  int64_t number = 0;
  for (size_t k = head.size(); k < fileName.size() - tail.size(); ++k) {
    const char c = fileName[k];
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
    if (number > kLargestNumber) return 0;
  }
  return static_cast<int>(number);
}

int HighestFrameNumber(const std::string& dir, const std::string& program) {
  int highest = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    highest = std::max(highest, FrameNumberOfName(program, it->path().filename().string()));
  return highest;
}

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
    if (nextNumber_ == 0) nextNumber_ = HighestFrameNumber(dir_, program_) + 1;
    for (; nextNumber_ <= kLargestNumber; ++nextNumber_) {
      const std::string path = dir_ + "/" + FrameFileName(program_, nextNumber_);
      if (!ClaimName(path)) {
        if (errno == EEXIST) continue;  // another run's frame: the next number
        break;                          // the folder cannot take it
      }
      if (WritePng(path, *frame.Pixels, frame.Colors)) ++saved_;
      ++nextNumber_;
      break;
    }
  }
  next_->Show(frame);
}

}  // namespace spw
