#include "tracker/graphs/standby_screen.h"

#include <cmath>
#include <string>

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tracker/graphs/graph_colors.h"

namespace spw {
namespace {

constexpr int kBuiltInFont = 0;
constexpr int kBarLeft = 100, kBarTop = 120, kBarRight = 540, kBarBottom = 150;
constexpr int kBarLength = kBarRight - kBarLeft;
constexpr int kShowEvery = kBarLength / 10;

}  // namespace

void StandbyScreen::Draw() {
  g_.SetFill(kSolidFill, kGraphYellow);
  g_.SetTextFont(kBuiltInFont, 0, 3);
  g_.DrawRect(kBarLeft, kBarTop, kBarRight, kBarBottom);
  g_.DrawText(160, 210, "Please Standby");
  g_.SetTextFont(kBuiltInFont, 0, 2);
  g_.DrawText(50, 300, "Calculating File Statistics by Month");
  g_.SetTextFont(kBuiltInFont, 0, 1);
  g_.SetDrawColor(kGraphWhite);
  g_.Present();
}

void StandbyScreen::Reached(int64_t n, int64_t total) {
  const int p = static_cast<int>(std::lround(static_cast<double>(n) * kBarLength / static_cast<double>(total)));
  if (p == filled_) return;  // the same bar again changes no pixel
  filled_ = p;
  g_.FillBar(kBarLeft, kBarTop, kBarLeft + p, kBarBottom);
  if (p - shown_ < kShowEvery) return;
  shown_ = p;
  g_.Present();
}

void StandbyScreen::ColumnError(const char* column, int position) {
  screen_.WriteLine(std::string(column) + " error code " + std::to_string(position));
}

}  // namespace spw
