#include "platform/graphics/graphics.h"

#include <algorithm>

#include "platform/graphics/adapter.h"
#include "platform/graphics/bars.h"
#include "platform/graphics/flood_fill.h"
#include "platform/graphics/pie_slice.h"

namespace spw {

Graphics::Graphics(const Environment& env, Presenter& presenter) : env_(env), presenter_(presenter) {}

int Graphics::OpenGraphics() {
  if (!fonts_) {
    FontSet fonts;
    if (!LoadFontSet(FontPathsOf(env_), fonts)) {
      result_ = kGraphicsFontNotFound;
      return result_;
    }
    fonts_ = std::move(fonts);
  }
  adapter_ = DetectAdapter(env_);
  const ScreenSize size = ScreenSizeOf(adapter_);
  surface_.emplace(size.Width, size.Height);
  state_ = GraphicsState{};
  result_ = kGraphicsOk;
  ++version_;
  if (!shown_) presenter_.Enter();
  shown_ = true;
  return adapter_;
}

int Graphics::GraphicsResult() {
  const int r = result_;
  result_ = kGraphicsOk;
  return r;
}

void Graphics::BackToText() {
  if (shown_) presenter_.Leave();
  shown_ = false;
}

void Graphics::CloseGraphics() {
  BackToText();
  surface_.reset();
}

bool Graphics::Drawing() {
  if (!surface_) {
    result_ = kGraphicsNotOpen;
    return false;
  }
  ++version_;
  return true;
}

void Graphics::ClearGraphics() {
  if (Drawing()) surface_->Fill(0);
}

void Graphics::SetDrawColor(int color) { state_.DrawColor = ColorIndex(color); }

void Graphics::SetBackColor(int color) {
  if (color < 0 || color >= kColorCount || color == state_.BackColor) return;
  state_.BackColor = color;
  ++version_;
}

void Graphics::SetFill(int pattern, int color) {
  if (pattern < 0 || pattern >= kFillPatternCount) {
    result_ = kGraphicsError;
    return;
  }
  state_.Fill = {pattern, ColorIndex(color)};
}

void Graphics::FillBar(int x1, int y1, int x2, int y2) {
  if (Drawing()) FillRectangle(*surface_, {x1, y1}, {x2, y2}, state_.Fill);
}

void Graphics::DrawBar3D(int x1, int y1, int x2, int y2, int depth, BarTop top) {
  if (Drawing()) spw::DrawBar3D(*surface_, Bar3D{{x1, y1}, {x2, y2}, depth, top == BarTop::Drawn}, state_.Fill, Outline());
}

void Graphics::DrawRect(int x1, int y1, int x2, int y2) {
  if (Drawing()) DrawRectangle(*surface_, {x1, y1}, {x2, y2}, Outline());
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  if (Drawing()) spw::DrawLine(*surface_, {x1, y1}, {x2, y2}, Outline());
}

void Graphics::MovePen(int x, int y) { state_.Pen = {x, y}; }

void Graphics::LineToPoint(int x, int y) {
  if (Drawing()) spw::DrawLine(*surface_, state_.Pen, {x, y}, Outline());
  state_.Pen = {x, y};
}

void Graphics::DrawPieSlice(int x, int y, int start, int end, int radius) {
  if (!Drawing()) return;
  // Rows of a round pie on a 4:3 monitor (fewer than columns on the 640 x 350 screen).
  const long long rows = static_cast<long long>(radius) * surface_->Height() * 4 / (surface_->Width() * 3LL);
  const PieSlice slice{{x, y}, start, end, radius, static_cast<int>(rows)};
  spw::DrawPieSlice(*surface_, slice, state_.Fill, Outline());
}

void Graphics::FloodArea(int x, int y, int border) {
  if (Drawing()) FloodFill(*surface_, {x, y}, ColorIndex(border), state_.Fill);
}

void Graphics::SetTextFont(int font, int direction, int size) {
  if (font != kDefaultFont && font != kSmallFont) {
    result_ = kGraphicsBadFont;
    return;
  }
  if (direction != kHorizontal && direction != kVertical) {
    result_ = kGraphicsError;
    return;
  }
  state_.Text = {font, direction, std::clamp(size, 1, kMaxTextSize)};
}

void Graphics::DrawText(int x, int y, const std::string& text) {
  if (!Drawing()) return;
  spw::DrawText(*surface_, *fonts_, state_.Text, {x, y}, text, Outline());
  const bool vertical = state_.Text.Direction == kVertical;
  const int along = TextWidth(text), across = TextHeight();
  surface_->NoteText({x, y, vertical ? across : along, vertical ? along : across, vertical, Outline(), text});
}

int Graphics::TextWidth(const std::string& text) const {
  return fonts_ ? spw::TextWidth(*fonts_, state_.Text, text) : 0;
}

int Graphics::TextHeight() const { return spw::TextHeight(state_.Text); }

void Graphics::Present() {
  if (!surface_ || !shown_) return;
  presenter_.Show(GraphicsFrame{&*surface_, ShownPalette(), version_});
}

}  // namespace spw
