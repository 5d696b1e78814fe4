#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/environment.h"
#include "platform/graphics/bars.h"
#include "platform/graphics/fill_style.h"
#include "platform/graphics/font_set.h"
#include "platform/graphics/graphics_error.h"
#include "platform/graphics/lines.h"
#include "platform/graphics/presenter.h"
#include "platform/graphics/surface.h"
#include "platform/graphics/text_painter.h"

namespace spw {

// What the surface keeps between calls.
struct GraphicsState {
  int DrawColor = 15;
  FillStyle Fill;
  TextStyle Text;
  Point Pen;
  int BackColor = 0;
};

// The graphics screen of the charts: a surface of 16-colour palette indices, the drawing
// operations with their state, and the hand-over to the presenter. Colour numbers are read
// modulo 16; every operation is clipped to the screen. Operations before OpenGraphics (or
// after CloseGraphics) draw nothing and set the result kGraphicsNotOpen.
class Graphics {
 public:
  Graphics(const Environment& env, Presenter& presenter);

  // Loads the fonts (the driver's registration: a missing font file fails it with a negative
  // result), detects the adapter, clears a screen of its size with the state reset, and hands
  // the terminal to the presenter. Returns the adapter class (kAdapterVga, ...), or the
  // negative result when the registration failed.
  int OpenGraphics();
  // 0, or the negative code of the last failed operation; reading resets it.
  int GraphicsResult();
  // The text screen comes back; BackToText keeps the graphics open for a later CloseGraphics.
  void CloseGraphics();
  void BackToText();

  void ClearGraphics();
  void SetDrawColor(int color);
  // Index 0 shows the colour from the next frame on, without redrawing; above 15 ignored.
  void SetBackColor(int color);
  // A pattern outside 0-11 is refused (kGraphicsError) and the fill stays.
  void SetFill(int pattern, int color);
  void FillBar(int x1, int y1, int x2, int y2);
  void DrawBar3D(int x1, int y1, int x2, int y2, int depth, BarTop top);
  void DrawRect(int x1, int y1, int x2, int y2);
  void DrawLine(int x1, int y1, int x2, int y2);
  void MovePen(int x, int y);
  void LineToPoint(int x, int y);
  void DrawPieSlice(int x, int y, int start, int end, int radius);
  void FloodArea(int x, int y, int border);
  // Fonts 0 and 2 (another is refused with kGraphicsBadFont), direction 0 or 1, size 1-10.
  void SetTextFont(int font, int direction, int size);
  void DrawText(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight() const;

  // Shows the screen through the presenter; the callers call it each time they wait for
  // input (an unchanged screen is not sent again).
  void Present();
  // The terminal cells of the last frame shown, to map mouse reports to pixels.
  ImagePlacement Placement() const { return presenter_.Placement(); }

  bool IsOpen() const { return surface_.has_value(); }
  const Surface& Screen() const { return *surface_; }
  const GraphicsState& State() const { return state_; }
  Palette ShownPalette() const { return PaletteWithBackground(state_.BackColor); }

 private:
  bool Drawing();  // open (else the result says not open); the screen changes
  uint8_t Outline() const { return ColorIndex(state_.DrawColor); }

  const Environment& env_;
  Presenter& presenter_;
  std::optional<FontSet> fonts_;
  std::optional<Surface> surface_;
  GraphicsState state_;
  int adapter_ = 0;
  int result_ = kGraphicsOk;
  bool shown_ = false;  // the presenter has the terminal
  uint64_t version_ = 0;
};

}  // namespace spw
