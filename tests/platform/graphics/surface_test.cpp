#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/graphics/adapter.h"
#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/gzip_file.h"
#include "platform/graphics/psf_font.h"
#include "platform/graphics/fill_style.h"
#include "platform/graphics/text_painter.h"
#include "tests/platform/graphics/graphics_fixture.h"
#include "tests/support/temp_dir.h"

namespace spw::test {
namespace {

struct PixelCase {
  const char* Name;
  int X, Y;
  uint8_t Expected;
};

void ExpectPixels(const GraphicsFixture& f, const std::vector<PixelCase>& cases) {
  for (const PixelCase& c : cases) EXPECT_EQ(f.At(c.X, c.Y), c.Expected) << c.Name << " at " << c.X << "," << c.Y;
}

TEST(GraphicsSurface, OpensVgaByDefaultAndTheForcedClasses) {
  struct Case {
    const char* Adapter;
    int Class, Height;
  };
  for (const Case& c : {Case{"", kAdapterVga, 480}, Case{"EGA", kAdapterEga, 350}, Case{"cga", kAdapterCga, 200},
                        Case{"mcga", kAdapterMcga, 480}, Case{"vga", kAdapterVga, 480}}) {
    GraphicsFixture f;
    f.Env.Set("SPW_ADAPTER", c.Adapter);
    EXPECT_EQ(f.Open(), c.Class) << c.Adapter;
    EXPECT_EQ(f.G.Screen().Width(), 640);
    EXPECT_EQ(f.G.Screen().Height(), c.Height) << c.Adapter;
  }
}

TEST(GraphicsSurface, MissingFontFailsTheRegistration) {
  TempDir empty;
  GraphicsFixture f;
  f.Env.Set("SPW_FONT_DIR", empty.Path());
  EXPECT_LT(f.Open(), 0);
  EXPECT_FALSE(f.G.IsOpen());
  EXPECT_EQ(f.Shown.Enters, 0);
  EXPECT_LT(f.G.GraphicsResult(), 0);
  EXPECT_EQ(f.G.GraphicsResult(), 0) << "reading the result resets it";
  EXPECT_FALSE(GraphicsErrorText(kGraphicsFontNotFound).empty());
}

TEST(GraphicsSurface, FillBarIncludesBothCornersInEitherOrder) {
  GraphicsFixture f;
  f.Open();
  f.G.SetFill(kSolidFill, 4);
  f.G.FillBar(20, 10, 10, 5);
  ExpectPixels(f, {{"top-left", 10, 5, 4},
                   {"bottom-right", 20, 10, 4},
                   {"left of it", 9, 5, 0},
                   {"below it", 20, 11, 0},
                   {"right of it", 21, 10, 0}});
}

TEST(GraphicsSurface, CoordinatesFarOutsideAreClipped) {
  GraphicsFixture f;
  f.Open();
  f.G.SetFill(kSolidFill, 2);
  f.G.FillBar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  f.G.DrawBar3D(-100, -100, 5000, 5000, INT_MAX, BarTop::Drawn);
  f.G.FloodArea(INT_MIN, INT_MAX, 3);
  f.G.SetDrawColor(5);
  f.G.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  f.G.DrawRect(-5, -5, 2000000, 2000000);
  f.G.DrawPieSlice(INT_MAX, INT_MIN, 0, 360, INT_MAX);
  f.G.SetTextFont(kDefaultFont, kHorizontal, 10);
  f.G.DrawText(630, 470, std::string(1000, 'W'));
  EXPECT_EQ(f.At(100, 100), 5) << "the line crosses the screen on its diagonal";
  EXPECT_EQ(f.At(639, 10), 2);
}

TEST(GraphicsSurface, PieSliceCoversItsAnglesCounterClockwiseFromThreeOClock) {
  GraphicsFixture f;
  f.Open();
  f.G.SetDrawColor(15);
  f.G.SetFill(kSolidFill, 4);
  f.G.DrawPieSlice(200, 200, 0, 90, 100);
  ExpectPixels(f, {{"inside, up and right", 250, 150, 4},
                   {"just above the start edge", 250, 197, 4},
                   {"just right of the end edge", 203, 150, 4},
                   {"below the start edge", 250, 203, 0},
                   {"left of the end edge", 197, 150, 0},
                   {"start edge outline", 250, 200, 15},
                   {"end edge outline", 200, 150, 15},
                   {"outside the arc", 200 + 75, 200 - 75, 0}});
  int d = 1;
  while (f.At(200 + d + 1, 200 - d - 1) != 0) ++d;
  EXPECT_EQ(f.At(200 + d, 200 - d), 15) << "the arc is outlined where the fill ends";
  EXPECT_NEAR(d, 71, 1);
  f.G.SetFill(kSolidFill, 2);
  f.G.DrawPieSlice(450, 200, 0, 360, 50);
  ExpectPixels(f, {{"whole circle, every quadrant", 420, 230, 2}, {"whole circle, up right", 480, 170, 2},
                   {"whole circle has no radius line", 470, 200, 2}});
}

TEST(GraphicsSurface, EgaPieIsRoundOnTheMonitor) {
  GraphicsFixture f;
  f.Env.Set("SPW_ADAPTER", "ega");
  f.Open();
  f.G.SetFill(kSolidFill, 4);
  f.G.DrawPieSlice(230, 180, 0, 360, 150);
  EXPECT_EQ(f.At(230 + 149, 180), 4);
  EXPECT_EQ(f.At(230, 180 - 100), 4);
  EXPECT_EQ(f.At(230, 180 - 120), 0) << "rows are fewer than columns on the 640 x 350 screen";
}

TEST(GraphicsSurface, FloodAreaStopsAtTheBorderAndFillsAnyArea) {
  GraphicsFixture f;
  f.Open();
  f.G.SetDrawColor(15);
  f.G.DrawRect(100, 100, 200, 200);
  f.G.SetFill(kSolidFill, 3);
  f.G.FloodArea(150, 150, 15);
  ExpectPixels(f, {{"inside", 101, 101, 3}, {"inside far corner", 199, 199, 3}, {"border", 100, 150, 15},
                   {"outside", 99, 150, 0}});
  // A comb of one-pixel teeth over the whole screen: the fill must reach every tooth.
  for (int x = 2; x < 640; x += 2) f.G.DrawLine(x, 1, x, 478);
  f.G.SetFill(kSolidFill, 9);
  f.G.FloodArea(1, 479, 15);
  ExpectPixels(f, {{"first tooth gap", 1, 10, 9}, {"last gap", 639, 10, 9}, {"top row", 300, 0, 9}});
}

TEST(GraphicsSurface, CloseDotPatternRepeatsEveryEightPixels) {
  const FillStyle dots{kCloseDotFill, 10};
  int set = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      set += FillPixel(dots, x, y) == 10;
      EXPECT_EQ(FillPixel(dots, x, y), FillPixel(dots, x + 8, y + 16)) << x << "," << y;
    }
  }
  EXPECT_EQ(set, 8) << "two dots in every other row of eight";
  GraphicsFixture f;
  f.Open();
  f.G.SetFill(kCloseDotFill, 10);
  f.G.SetFill(12, 3);
  EXPECT_EQ(f.G.GraphicsResult(), kGraphicsError);
  EXPECT_EQ(f.G.State().Fill.Pattern, kCloseDotFill) << "a refused pattern keeps the style";
}

TEST(GraphicsSurface, Bar3DFillsTheFrontAndOutlinesTheSideAndTop) {
  GraphicsFixture f;
  f.Open();
  f.G.SetDrawColor(15);
  f.G.SetFill(kSolidFill, 1);
  f.G.DrawBar3D(100, 100, 140, 200, 10, BarTop::Drawn);
  ExpectPixels(f, {{"front inside", 120, 150, 1},      {"front outline", 100, 150, 15},
                   {"front top outline", 120, 100, 15}, {"side back edge", 150, 150, 15},
                   {"side face unfilled", 145, 150, 0}, {"top back edge", 125, 90, 15},
                   {"top face unfilled", 125, 95, 0}});
  f.G.DrawBar3D(300, 100, 340, 200, 10, BarTop::Open);
  EXPECT_EQ(f.At(325, 90), 0) << "no top face without top";
  EXPECT_EQ(f.At(350, 150), 15);
}

TEST(GraphicsSurface, TextOfBothFontsInBothDirectionsLeavesTheBackground) {
  GraphicsFixture f;
  f.Open();
  f.G.SetFill(kSolidFill, 1);
  f.G.FillBar(0, 0, 639, 479);
  f.G.SetDrawColor(14);
  f.G.DrawText(10, 10, "\xDB");  // full block: the whole 8 x 8 cell
  ExpectPixels(f, {{"block top-left", 10, 10, 14}, {"block bottom-right", 17, 17, 14}, {"past the block", 18, 17, 1}});
  f.G.SetTextFont(kDefaultFont, kHorizontal, 2);
  f.G.DrawText(40, 10, "\xDB");
  ExpectPixels(f, {{"size 2 bottom-right", 55, 25, 14}, {"past size 2", 56, 25, 1}});
  f.G.SetTextFont(kDefaultFont, kVertical, 1);
  f.G.DrawText(100, 10, "\xDB ");  // upwards: the block at the bottom, the blank above
  ExpectPixels(f, {{"vertical block", 100, 25, 14}, {"vertical blank above", 100, 12, 1}});
  f.G.DrawText(120, 10, "A");
  int lit = 0;
  for (int y = 10; y < 18; ++y)
    for (int x = 120; x < 128; ++x) lit += f.At(x, y) == 14;
  EXPECT_GT(lit, 8);
  EXPECT_LT(lit, 40) << "only the glyph's pixels are drawn";

  // The small font: capitals about 6 pixels high in a row of 8, upright and upwards.
  f.G.SetTextFont(kSmallFont, kHorizontal, 1);
  f.G.DrawText(200, 100, "H");
  int top = 1000, bottom = -1;
  for (int y = 90; y < 120; ++y)
    for (int x = 195; x < 215; ++x)
      if (f.At(x, y) == 14) top = std::min(top, y), bottom = std::max(bottom, y);
  EXPECT_GE(top, 100);
  EXPECT_GE(bottom - top + 1, 5);
  EXPECT_LE(bottom - top + 1, 7);
  f.G.SetTextFont(kSmallFont, kVertical, 1);
  f.G.DrawText(300, 100, "HHHH");
  int left = 1000, right = -1, high = 1000;
  for (int y = 90; y < 160; ++y)
    for (int x = 290; x < 320; ++x)
      if (f.At(x, y) == 14) left = std::min(left, x), right = std::max(right, x), high = std::min(high, y);
  EXPECT_GE(left, 300);
  EXPECT_LE(right - left + 1, 7) << "vertical text is one row wide";
  EXPECT_GE(high, 100);
}

TEST(GraphicsSurface, BackColorChangesWhatIndexZeroShowsWithoutRedrawing) {
  GraphicsFixture f;
  f.Open();
  f.G.SetBackColor(1);
  f.G.SetBackColor(16);  // ignored
  f.G.Present();
  ASSERT_EQ(f.Shown.Frames.size(), 1u);
  EXPECT_EQ(f.Shown.Frames[0].At(5, 5), 0);
  EXPECT_EQ(f.Shown.Palettes[0][0], kStandardColors[1]);
  f.G.CloseGraphics();
  EXPECT_EQ(f.Shown.Leaves, 1);
  f.G.FillBar(0, 0, 1, 1);
  EXPECT_EQ(f.G.GraphicsResult(), kGraphicsNotOpen);
}

}  // namespace
}  // namespace spw::test

namespace spw::test {
namespace {

// The three characters where the code page 865 font differs take the Unicode font's cent,
// yen and right guillemet; the rest stay the code page font's own.
TEST(BitmapFont, CodePage437WhereCodePage865Differs) {
  const FontPaths paths = FontPathsOf(MapEnvironment{});
  BitmapFont font;
  ASSERT_TRUE(LoadBitmapFont(paths.Cp865, paths.Unicode, font));
  std::string bytes;
  PsfFont base, unicode;
  ASSERT_TRUE(ReadGzipFile(paths.Cp865, bytes) && ParsePsf(bytes, base));
  ASSERT_TRUE(ReadGzipFile(paths.Unicode, bytes) && ParsePsf(bytes, unicode));
  auto glyph = [](const PsfFont& f, size_t g) { return std::vector<uint8_t>(f.Glyphs[g].begin(), f.Glyphs[g].begin() + 8); };
  auto ours = [&](uint8_t c) { return std::vector<uint8_t>(font.Glyphs[c].begin(), font.Glyphs[c].end()); };
  for (auto [code, ch] : {std::pair<uint8_t, char32_t>{0x9B, U'\u00A2'}, {0x9D, U'\u00A5'}, {0xAF, U'\u00BB'}}) {
    const int g = GlyphOfCharacter(unicode, ch);
    ASSERT_GE(g, 0);
    EXPECT_EQ(ours(code), glyph(unicode, static_cast<size_t>(g))) << std::hex << int(code);
    EXPECT_NE(ours(code), glyph(base, code)) << std::hex << int(code);
  }
  EXPECT_EQ(ours(0xDB), glyph(base, 0xDB));
  EXPECT_EQ(ours('A'), glyph(base, 'A'));
}

}  // namespace
}  // namespace spw::test
