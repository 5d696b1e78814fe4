#include "charts/bar_view.h"

#include <algorithm>
#include <cmath>

namespace spw {
namespace {

constexpr int64_t kBarStep = 5, kScrollStep = 5;
constexpr int kMenuStripBottom = 12;
constexpr int kWideLabelPitch = 10, kNarrowLabelOffset = 3;

// The menu fields' mouse ranges: each field reaches up to (not including) its bound.
struct MenuRange {
  int Below;
  BarCommand Command;
};
constexpr MenuRange kMenuRanges[] = {
    {70, BarCommand::MoreBars},  {150, BarCommand::FewerBars}, {230, BarCommand::Left},
    {310, BarCommand::Right},    {390, BarCommand::FiveLeft},  {470, BarCommand::FiveRight},
    {560, BarCommand::ToggleLayout},
};

}  // namespace

BarLayoutGeometry GeometryOf(BarLayout layout) {
  return layout == BarLayout::Tall ? BarLayoutGeometry{270, 250} : BarLayoutGeometry{170, 150};
}

BarView FirstView(int64_t count) { return Apply(BarView{0, std::min(count, kFirstViewBars), BarLayout::Tall}, BarCommand::None, count); }

BarCommand CommandOfKey(uint8_t scan) {
  switch (scan) {
    case kScanEsc:
    case kScanEnter: return BarCommand::Exit;
    case kScanF3: return BarCommand::MoreBars;
    case kScanF4: return BarCommand::FewerBars;
    case kScanLeft: return BarCommand::Left;
    case kScanRight: return BarCommand::Right;
    case kScanCtrlLeft: return BarCommand::FiveLeft;
    case kScanCtrlRight: return BarCommand::FiveRight;
    case kScanUp: return BarCommand::ShortLayout;
    case kScanDown: return BarCommand::TallLayout;
    default: return BarCommand::None;
  }
}

BarCommand CommandOfRelease(Point at) {
  if (at.Y >= kMenuStripBottom) return BarCommand::None;
  for (const MenuRange& range : kMenuRanges)
    if (at.X < range.Below) return range.Command;
  return BarCommand::Exit;
}

BarView Apply(BarView view, BarCommand command, int64_t count) {
  switch (command) {
    case BarCommand::MoreBars: view.Bars += kBarStep; break;
    case BarCommand::FewerBars: view.Bars -= kBarStep; break;
    case BarCommand::Left: view.First -= 1; break;
    case BarCommand::Right: view.First += 1; break;
    case BarCommand::FiveLeft: view.First -= kScrollStep; break;
    case BarCommand::FiveRight: view.First += kScrollStep; break;
    case BarCommand::ShortLayout: view.Layout = BarLayout::Short; break;
    case BarCommand::TallLayout: view.Layout = BarLayout::Tall; break;
    case BarCommand::ToggleLayout:
      view.Layout = view.Layout == BarLayout::Tall ? BarLayout::Short : BarLayout::Tall;
      break;
    case BarCommand::None:
    case BarCommand::Exit: break;
  }
  view.Bars = std::max<int64_t>(1, std::min({view.Bars, count, kMostBars}));
  view.First = std::max<int64_t>(0, std::min(view.First, count - view.Bars));
  return view;
}

BarMetrics MetricsOf(int64_t bars) {
  BarMetrics m;
  m.Pitch = static_cast<int>(std::max<int64_t>(1, kGraphWidth / std::max<int64_t>(bars, 1)));
  m.Width = static_cast<int>(std::round(m.Pitch * 8.0 / 10.0));
  m.LabelOffset = m.Pitch > kWideLabelPitch ? m.Pitch / 3 : kNarrowLabelOffset;
  return m;
}

}  // namespace spw
