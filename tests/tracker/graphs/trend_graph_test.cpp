// The trend graph on the surface: the frame and scale without summaries, a single bar, the
// 3-D parts around their fill thresholds, the scale's unit and labels, and the wait.
#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/console/pc_keys.h"
#include "tests/platform/graphics/graphics_fixture.h"
#include "tracker/engine/trend_data.h"
#include "tracker/graphs/trend_graph.h"
#include "tracker/graphs/trend_picture.h"

namespace spw::test {
namespace {

constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kDarkGrey = 8, kWhite = 15;

TEST(TrendScale, UnitAndLabels) {
  struct Case {
    int64_t Max;
    const char* Unit;
    int K;
    const char* Label;
  };
  for (const Case& c : {Case{100, "Bytes", 10, "100"}, Case{100, "Bytes", 9, " 90"}, Case{100, "Bytes", 0, "  0"},
                        Case{1000, "Bytes", 10, "1,000"}, Case{1001, "(K)", 10, "  1"}, Case{1001, "(K)", 5, "  1"},
                        Case{1000000, "(K)", 10, "1,000"}, Case{1000001, "(M)", 10, "  1"},
                        Case{1375200, "(M)", 4, "  1"}, Case{1375200, "(M)", 3, "  0"},
                        Case{5000000000000, "(M)", 10, "5,000,000"}, Case{4999999, "(M)", 1, "  0"},
                        Case{4999999, "(M)", 3, "  1"}}) {
    EXPECT_STREQ(TrendUnitFor(c.Max).Text, c.Unit) << c.Max;
    EXPECT_EQ(TrendScaleLabel(c.Max, c.K), c.Label) << c.Max << " step " << c.K;
  }
}

TEST(TrendPicture, WithoutSummariesFrameLegendAndScaleOnly) {
  GraphicsFixture f;
  ASSERT_GT(f.Open(), 0);
  DrawTrendPicture(f.G, ComputeTrendData(TrendSummaries{}));
  EXPECT_EQ(f.At(60, 15), kBlue) << "legend: additions";
  EXPECT_EQ(f.At(60, 35), kGreen) << "legend: growth";
  EXPECT_EQ(f.At(60, 55), kDarkGrey) << "legend: previous";
  EXPECT_EQ(f.At(50, 40), kWhite) << "legend box";
  EXPECT_EQ(f.At(30, 300), kWhite) << "left edge";
  EXPECT_EQ(f.At(300, 85), kWhite) << "back top edge";
  EXPECT_EQ(f.At(639, 300), kWhite) << "right edge";
  EXPECT_EQ(f.At(300, 422), kWhite) << "floor front edge";
  EXPECT_EQ(f.At(300, 405), kWhite) << "floor back edge";
  EXPECT_EQ(f.At(28, 136), 14) << "tick, yellow";
  for (int y = 100; y < 405; ++y)  // above the floor's back edge: no bar
    for (int x = 34; x < 639; ++x) ASSERT_EQ(f.At(x, y), kBlack) << x << "," << y;
}

TEST(TrendPicture, OneSummaryIsOneDarkGreyBar) {
  GraphicsFixture f;
  ASSERT_GT(f.Open(), 0);
  TrendSummaries s;
  s[0].Present = true;
  s[0].SpaceInUse = 1000;
  s[0].Added = 600;  // no breakdown for the oldest bar
  s[0].Grown = 200;
  const TrendData d = ComputeTrendData(s);
  ASSERT_EQ(d.TopY[1], 110);
  DrawTrendPicture(f.G, d);
  EXPECT_EQ(f.At(55, 300), kDarkGrey) << "front face";
  EXPECT_EQ(f.At(78, 300), kDarkGrey) << "side face";
  EXPECT_EQ(f.At(60, 105), kDarkGrey) << "top face";
  EXPECT_EQ(f.At(40, 300), kWhite) << "outline";
  for (int y = 90; y < 440; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_TRUE(f.At(x, y) != kBlue && f.At(x, y) != kGreen) << x << "," << y;
}

// Bar 2 (columns 100-130) with its blue, green and dark grey parts; the pixel in the middle
// of a part's side face is filled only above the part's threshold.
TEST(TrendPicture, SideFacesFilledAboveTheirThresholds) {
  struct Case {
    const char* Name;
    int64_t Top, Added, Growth;
    int PartTop, PartBottom;
    uint8_t Side;
  };
  for (const Case& c : {Case{"blue 4", 300, 304, 350, 300, 304, kBlack}, Case{"blue 5", 300, 305, 350, 300, 305, kBlue},
                        Case{"green 3", 300, 310, 313, 310, 313, kBlack},
                        Case{"green 4", 300, 310, 314, 310, 314, kGreen},
                        Case{"grey 4", 300, 310, 416, 416, 420, kBlack},
                        Case{"grey 5", 300, 310, 415, 415, 420, kDarkGrey}}) {
    GraphicsFixture f;
    ASSERT_GT(f.Open(), 0);
    TrendData d;
    d.TrendMax = 1000;
    d.Count = 3;
    for (int j = 1; j <= 3; ++j) {
      d.TopY[j] = 250;
      d.AddedY[j] = 280;
      d.GrowthY[j] = 380;
    }
    d.TopY[2] = c.Top;
    d.AddedY[2] = c.Added;
    d.GrowthY[2] = c.Growth;
    DrawTrendPicture(f.G, d);
    EXPECT_EQ(f.At(137, (c.PartTop + c.PartBottom) / 2 - 7), c.Side) << c.Name;
    EXPECT_EQ(f.At(600, 200), kBlack) << c.Name << ": no fill runs out of a face";
    EXPECT_EQ(f.At(115, 298), kBlue) << c.Name << ": the blue top face is always filled";
  }
}

struct WaitFixture {
  WaitFixture() {
    int buttons = 0;
    Con.Mouse().MouseReset(buttons);
    Backend.PaceInput();
  }
  HeadlessBackend Backend{true};
  Console Con{Backend};
  GraphicsFixture G;
};

TEST(TrendGraph, RightClicksStepTheBackgroundUntilAKey) {
  WaitFixture w;
  w.Backend.PushMouse(10, 10, 2);
  w.Backend.PushMouse(10, 10, 0);
  w.Backend.PushMouse(10, 10, 2);
  w.Backend.PushMouse(10, 10, 0);
  w.Backend.PushKey(0, 0x3B);  // F1: both halves are read
  DrawTrendGraph(w.Con, w.G.G, ComputeTrendData(TrendSummaries{}));
  ASSERT_FALSE(w.G.Shown.Palettes.empty());
  EXPECT_EQ(w.G.Shown.Palettes.front()[0], kStandardColors[0]);
  EXPECT_EQ(w.G.Shown.Palettes.back()[0], kStandardColors[2]) << "two right clicks: green";
  EXPECT_FALSE(w.Con.Keys().KeyWaiting());
  EXPECT_FALSE(w.G.G.IsOpen());
}

TEST(TrendGraph, LeftClickEndsAndTheNextGraphStartsBlack) {
  WaitFixture w;
  w.Backend.PushMouse(10, 10, 2);
  w.Backend.PushMouse(10, 10, 0);
  w.Backend.PushClick(10, 10);
  DrawTrendGraph(w.Con, w.G.G, ComputeTrendData(TrendSummaries{}));
  EXPECT_FALSE(w.G.G.IsOpen());
  ButtonEventStatus presses;
  w.Con.Mouse().ButtonEvents(ButtonEventKind::Presses, kLeftButton, presses);
  EXPECT_EQ(presses.Count, 0) << "the ending click is consumed, not handed on to the windows";
  w.G.Shown.Palettes.clear();
  w.Backend.PushKey('x', 0x2D);
  DrawTrendGraph(w.Con, w.G.G, ComputeTrendData(TrendSummaries{}));
  ASSERT_FALSE(w.G.Shown.Palettes.empty());
  EXPECT_EQ(w.G.Shown.Palettes.back()[0], kStandardColors[0]);
}

TEST(TrendGraph, WithoutGraphicsTheReasonStaysOnTheTextScreen) {
  WaitFixture w;
  w.G.Env.Set("SPW_ADAPTER", "cga");
  w.Backend.PushKey(' ', 0x39);
  w.Backend.PushKey('\r', 0x1C);
  DrawTrendGraph(w.Con, w.G.G, ComputeTrendData(TrendSummaries{}));
  EXPECT_EQ(w.Con.Screen().RowText(1).substr(0, 48), "This program requires a VGA monitor or better...");
  EXPECT_EQ(w.Con.Screen().RowText(2).substr(0, 22), "Hit ENTER to continue.");
  EXPECT_FALSE(w.Con.Keys().KeyWaiting()) << "waited for Enter";
  EXPECT_TRUE(w.G.Shown.Frames.empty());
}

}  // namespace
}  // namespace spw::test
