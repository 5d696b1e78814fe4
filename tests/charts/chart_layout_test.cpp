// The pie's angles and labels, the legend's texts and the bar graph's view, keys and scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/bar_screen.h"
#include "charts/bar_view.h"
#include "charts/pie_layout.h"
#include "charts/pie_screen.h"
#include "platform/graphics/adapter.h"

namespace spw::test {
namespace {

// The part of a SliceLayout that the sweep tests compare, with angles in whole degrees. The
// defaulted comparison lets whole vectors be checked at once, so an extra or absent slice fails
// too.
struct Angles {
  bool Drawn;
  int Start, End;
  bool operator==(const Angles&) const = default;
};

// The label text plays no part in the angles, so one text serves for each slice. Slices that are
// not drawn stay in the result, so position k still belongs to share k.
std::vector<Angles> AnglesOf(const std::vector<double>& shares, ChartMode mode = ChartMode::AllDirectories) {
  std::vector<Slice> slices;
  for (double s : shares) slices.push_back({s, "x"});
  std::vector<Angles> out;
  for (const SliceLayout& l : LayOutSlices(slices, PieGeometryFor(kAdapterVga), mode))
    out.push_back({l.Drawn, l.Start, l.End});
  return out;
}

TEST(PieLayout, SweepsRoundAndClampSoThePieCloses) {
  struct Case {
    const char* Name;
    std::vector<double> Shares;
    ChartMode Mode;
    std::vector<Angles> Expected;
  };
  // One percent is 3.6 degrees. In the third case 60 sweeps 216 and 40 sweeps 144; the end at 360
  // is cut to 359, which leaves a degree for the last slice. The next 0.5 would sweep 2 degrees
  // but already starts at 359, so it is empty and not drawn. In first level mode a zero slice does
  // not move the start: the third slice goes on from 180.
  const std::vector<Case> cases = {
      {"one slice of 100 is the whole circle", {100}, ChartMode::AllDirectories, {{true, 0, 360}}},
      {"the last slice ends at 360 when the sweeps fall short", {33.4, 33.3, 33.3}, ChartMode::AllDirectories,
       {{true, 0, 120}, {true, 120, 240}, {true, 240, 360}}},
      {"sweeps past 359 are cut there; the last still closes", {60, 40, 0.5, 0.5}, ChartMode::AllDirectories,
       {{true, 0, 216}, {true, 216, 359}, {false, 359, 359}, {true, 359, 360}}},
      {"halves round away from zero", {12.5, 87.5}, ChartMode::AllDirectories, {{true, 0, 45}, {true, 45, 360}}},
      {"first level leaves zero slices out", {50, 0, 50}, ChartMode::FirstLevel,
       {{true, 0, 180}, {false, 0, 0}, {true, 180, 360}}},
  };
  for (const Case& c : cases) EXPECT_EQ(AnglesOf(c.Shares, c.Mode), c.Expected) << c.Name;
}

TEST(PieLayout, FirstSliceBelowHalfIsPulledOutAndLabelsSitOutsideTheRim) {
  std::vector<Slice> slices{{40, "a"}, {35, "b"}, {24.04, "c"}, {0.96, "d"}};
  // The expected label positions below fit a circle of 210, which is 40 beyond the VGA radius of
  // 170: at 72 degrees the cosine and sine give about 65 and 200, at 207 degrees about -187 and
  // -95. The sine part is subtracted because y grows downwards.
  const std::vector<SliceLayout> l = LayOutSlices(slices, PieGeometryFor(kAdapterVga), ChartMode::AllDirectories);
  // With 40% the first slice moves 15 to the right and 10 up from the pie's centre at (230, 250).
  // The second slice stays on that centre.
  EXPECT_EQ(l[0].Centre, (Point{245, 240}));
  EXPECT_EQ(l[1].Centre, (Point{230, 250}));
  // Slice 1: 0 to 144 degrees, label at 72: c 0.309, s 0.951; dx 9, dy 19.
  EXPECT_EQ(l[0].LabelAt, (Point{245 + 65 - 9, 250 - 5 - 10 - 200 + 19}));
  EXPECT_EQ(l[0].Label, "40.0%");
  // Slice 2: 144 to 270, label at 207: c < 0, so no dx; s -0.454, dy -9.
  EXPECT_EQ(l[1].LabelAt, (Point{230 - 187, 250 - 5 + 95 - 9}));
  EXPECT_EQ(l[2].Label, "24.0%");
  // 0.96 would print as 1.0%, so this shows that the limit is tested on the share itself and not
  // on its rounded text.
  EXPECT_FALSE(l[3].Labelled) << "shares of 1.0 or less get no label";
  EXPECT_EQ(ShareText(12.34), "12.3%");
  EXPECT_EQ(ShareText(100), "100.0%");
  EXPECT_EQ(LayOutSlices({{50, "a"}, {50, "b"}}, PieGeometryFor(kAdapterVga), ChartMode::AllDirectories)[0].Centre,
            (Point{230, 250}))
      << "half is not pulled out";
}

TEST(PieLayout, LegendTextCutsLongLabels) {
  // The closing NUL is part of the expected text. It is added as a character because a string
  // built from a plain literal would end before it.
  EXPECT_EQ(LegendText("DOS"), std::string("DOS") + '\0');
  EXPECT_EQ(LegendText(std::string(18, 'a')), std::string(18, 'a'));
  // 18 characters still fit whole. From 19 on, 17 are kept and the mark takes the eighteenth
  // place, so the length stays at 18.
  EXPECT_EQ(LegendText(std::string(19, 'a')), std::string(17, 'a') + "\x1A");
  EXPECT_EQ(PieGeometryFor(kAdapterEgaMono).Radius, 150);
  EXPECT_EQ(PieGeometryFor(kAdapterVga).Radius, 170);
}

TEST(BarView, KeysAndMenuFieldsChangeTheViewWithinItsClamps) {
  struct Case {
    const char* Name;
    BarView From;
    BarCommand Command;
    int64_t Count;
    BarView Expected;
  };
  const BarLayout tall = BarLayout::Tall, low = BarLayout::Short;
  // A view is written as first bar, number of bars and layout. F4 from 5 bars would reach 0 and is
  // held at 1. With 100 entries, going from 10 to 15 bars allows a first bar of at most 100 - 15 =
  // 85, so 90 moves back to 85. The mouse cases sit on the borders of the fields, such as x 229
  // and 230 or 389 and 390, and y 11 is the last line of the strip.
  const std::vector<Case> cases = {
      {"F3 adds five", {0, 20, tall}, CommandOfKey(61), 100, {0, 25, tall}},
      {"F3 stops at the count", {0, 5, tall}, CommandOfKey(61), 5, {0, 5, tall}},
      {"F4 from 5 leaves one", {0, 5, tall}, CommandOfKey(62), 100, {0, 1, tall}},
      {"F4 at one stays", {0, 1, tall}, CommandOfKey(62), 100, {0, 1, tall}},
      {"Right at the end stays", {80, 20, tall}, CommandOfKey(77), 100, {80, 20, tall}},
      {"Right with every bar shown stays", {0, 5, tall}, CommandOfKey(77), 5, {0, 5, tall}},
      {"Left at 0 stays", {0, 20, tall}, CommandOfKey(75), 100, {0, 20, tall}},
      {"Ctrl+Right moves five", {3, 20, tall}, CommandOfKey(116), 100, {8, 20, tall}},
      {"Ctrl+Left stops at 0", {3, 20, tall}, CommandOfKey(115), 100, {0, 20, tall}},
      {"Up is short", {0, 20, tall}, CommandOfKey(72), 100, {0, 20, low}},
      {"Down is tall", {0, 20, low}, CommandOfKey(80), 100, {0, 20, tall}},
      {"more bars move first back", {90, 10, tall}, CommandOfKey(61), 100, {85, 15, tall}},
      {"at most 550 bars", {0, 550, tall}, CommandOfKey(61), 100000, {0, 550, tall}},
      {"field 0", {0, 20, tall}, CommandOfRelease({0, 0}), 100, {0, 25, tall}},
      {"field 1", {0, 20, tall}, CommandOfRelease({70, 11}), 100, {0, 15, tall}},
      {"field 2", {5, 20, tall}, CommandOfRelease({229, 5}), 100, {4, 20, tall}},
      {"field 3", {5, 20, tall}, CommandOfRelease({230, 5}), 100, {6, 20, tall}},
      {"field 4", {5, 20, tall}, CommandOfRelease({389, 5}), 100, {0, 20, tall}},
      {"field 5", {5, 20, tall}, CommandOfRelease({390, 5}), 100, {10, 20, tall}},
      {"field 6 toggles", {0, 20, tall}, CommandOfRelease({559, 5}), 100, {0, 20, low}},
      {"field 6 toggles back", {0, 20, low}, CommandOfRelease({470, 5}), 100, {0, 20, tall}},
      {"below the strip only redraws", {5, 20, tall}, CommandOfRelease({100, 12}), 100, {5, 20, tall}},
  };
  // The parts are compared one by one so that a failure shows which of them went wrong.
  for (const Case& c : cases) {
    const BarView v = Apply(c.From, c.Command, c.Count);
    EXPECT_EQ(v.First, c.Expected.First) << c.Name;
    EXPECT_EQ(v.Bars, c.Expected.Bars) << c.Name;
    EXPECT_EQ(v.Layout, c.Expected.Layout) << c.Name;
  }
  // Exit is checked on the command alone, as it has no resulting view to compare. x 560 is the
  // first column past field 6, which still held 559.
  EXPECT_EQ(CommandOfRelease({560, 0}), BarCommand::Exit);
  EXPECT_EQ(CommandOfKey(1), BarCommand::Exit);
  EXPECT_EQ(CommandOfKey(28), BarCommand::Exit);
  EXPECT_EQ(CommandOfKey(59), BarCommand::None) << "F1 is ignored";
  // The opening view shows 20 bars, or all of them when there are fewer.
  EXPECT_EQ(FirstView(5).Bars, 5);
  EXPECT_EQ(FirstView(300).Bars, 20);
}

TEST(BarView, PitchWidthAndLabelOffset) {
  struct Case {
    int64_t Bars;
    BarMetrics Expected;
  };
  // The expected pitch is 550 divided by the bar count, rounded down: 20 bars give 27. The widths
  // fit four fifths of the pitch, rounded to nearest: 27 gives 21.6, so 22. At 550 bars the pitch
  // is a single pixel, and the bar must still be 1 wide and the label offset still 3.
  for (const Case& c : {Case{5, {110, 88, 36}}, Case{20, {27, 22, 9}}, Case{50, {11, 9, 3}}, Case{55, {10, 8, 3}},
                        Case{550, {1, 1, 3}}}) {
    const BarMetrics m = MetricsOf(c.Bars);
    EXPECT_EQ(m.Pitch, c.Expected.Pitch) << c.Bars;
    EXPECT_EQ(m.Width, c.Expected.Width) << c.Bars;
    EXPECT_EQ(m.LabelOffset, c.Expected.LabelOffset) << c.Bars;
  }
  EXPECT_EQ(GeometryOf(BarLayout::Tall).Baseline, 270);
  EXPECT_EQ(GeometryOf(BarLayout::Short).Height, 150);
}

TEST(BarView, ScaleTexts) {
  struct Case {
    int64_t Largest;
    const char* Full;
    const char* Half;
    const char* Quarter;
  };
  // A unit is taken only above its limit: 1,000,001 is shown in M, while exactly 1,000 stays in B
  // as 1000.00. The steps are decimal, not 1024. The zero case shows that an empty chart still
  // gets a readable scale.
  for (const Case& c : {Case{3'000'000, "3.00 M", "1.50 M", "0.75 M"}, Case{50'000, "50.00 K", "25.00 K", "12.50 K"},
                        Case{1'000'001, "1.00 M", "0.50 M", "0.25 M"}, Case{1'000, "1000.00 B", "500.00 B", "250.00 B"},
                        Case{0, "0.00 B", "0.00 B", "0.00 B"}}) {
    const BarScale s = ScaleOf(c.Largest);
    // The value is already divided by its unit, and the half and quarter marks keep the unit of
    // the full one: a quarter of 3.00 M reads 0.75 M, not 750 K.
    EXPECT_EQ(ScaleText(s.Value, s.Unit), c.Full) << c.Largest;
    EXPECT_EQ(ScaleText(s.Value / 2, s.Unit), c.Half) << c.Largest;
    EXPECT_EQ(ScaleText(s.Value / 4, s.Unit), c.Quarter) << c.Largest;
  }
}

}  // namespace
}  // namespace spw::test
