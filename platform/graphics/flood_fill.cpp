#include "platform/graphics/flood_fill.h"

#include <vector>

namespace spw {
namespace {

class Flood {
 public:
  Flood(Surface& surface, uint8_t border, const FillStyle& style)
      : surface_(surface), border_(border), style_(style),
        done_(static_cast<size_t>(surface.Width()) * static_cast<size_t>(surface.Height())) {}

  void Run(Point seed) {
    stack_.push_back(seed);
    while (!stack_.empty()) {
      const Point p = stack_.back();
      stack_.pop_back();
      if (Open(p.X, p.Y)) FillSpan(p);
    }
  }

 private:
  bool Open(int x, int y) const {
    return surface_.Contains(x, y) && !done_[Index(x, y)] && surface_.At(x, y) != border_;
  }
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(surface_.Width()) + static_cast<size_t>(x);
  }

  // Fills the run of open pixels through p and queues the runs touching it above and below.
  void FillSpan(Point p) {
    int left = p.X, right = p.X;
    while (Open(left - 1, p.Y)) --left;
    while (Open(right + 1, p.Y)) ++right;
    for (int x = left; x <= right; ++x) {
      done_[Index(x, p.Y)] = true;
      surface_.Put(x, p.Y, FillPixel(style_, x, p.Y));
    }
    QueueRuns(left, right, p.Y - 1);
    QueueRuns(left, right, p.Y + 1);
  }

  void QueueRuns(int left, int right, int y) {
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
      const bool open = Open(x, y);
      if (open && !inRun) stack_.push_back({x, y});
      inRun = open;
    }
  }

  Surface& surface_;
  uint8_t border_;
  FillStyle style_;
  std::vector<bool> done_;
  std::vector<Point> stack_;
};

}  // namespace

void FloodFill(Surface& surface, Point seed, uint8_t border, const FillStyle& style) {
  if (!surface.Contains(seed.X, seed.Y) || surface.At(seed.X, seed.Y) == border) return;
  Flood(surface, border, style).Run(seed);
}

}  // namespace spw
