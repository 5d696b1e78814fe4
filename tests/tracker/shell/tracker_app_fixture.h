#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/available_memory.h"
#include "platform/printer/memory_printer.h"
#include "platform/tv/key_codes.h"
#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/trend_data.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/tracker_graphs.h"
#include "tracker/shell/tracker_services.h"
#include "tracker/ui/random_source.h"

namespace spw::test {

// Random numbers in a fixed cycle.
class CycleRandom : public RandomSource {
 public:
  int Below(int n) override { return n <= 1 ? 0 : (next_++) % n; }

 private:
  int next_ = 0;
};

// Counts the graphs it was asked for.
struct CountingGraphs : TrackerGraphs {
  void DrawTrendGraph(const TrendData& data) override {
    ++Trends;
    LastTrendCount = data.Count;
  }
  bool RunMonthGraphs(bool) override {
    ++Months;
    return WriteListing;
  }
  int Trends = 0, Months = 0, LastTrendCount = -1;
  bool WriteListing = false;
};

// The windowed tracker on the engine's test drive (C:, a fixed clock, the headless
// console), printing to memory. Input is pushed first; Run() runs the application until
// the input is used up or it quits.
struct TrackerAppFixture : EngineFixture {
  explicit TrackerAppFixture(bool withDataDirectory = true) : EngineFixture(withDataDirectory) {
    MakeDir("DOS");
    EngineFixture::MakeFile("DOS/COMMAND.COM", 1234);
    EngineFixture::MakeFile("README.TXT", 50);
    Backend.PaceInput();  // a key reaches the application only once it waits for input
  }

  TrackerApp& App() {
    if (!app_) {
      tv::Application::Options options;
      options.Millis = [this] { return Millis += 1000; };
      app_ = std::make_unique<TrackerApp>(Services, options);
    }
    return *app_;
  }
  void Key(uint16_t code) { Backend.PushKey(static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)); }
  void Keys(std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) Key(c);
  }
  void Text(const std::string& text) { Backend.PushText(text); }
  // Runs until the input is used up (-1) or the application quits (its command).
  int Run();
  // A run of the engine as New Stats makes it, without the application.
  void BatchRun();

  std::string Row(int y) const { return Con.Screen().RowText(y + 1); }
  uint8_t Attr(int x, int y) const { return Con.Screen().CellAt(x + 1, y + 1).Attr; }
  bool Shows(const std::string& text) const;
  // True when any screen presented so far showed the text.
  bool Showed(const std::string& text) const;
  std::string Screen() const;
  // The attribute of every cell, two hex digits each, a row a line.
  std::string ScreenAttrs() const;
  // The screen's text and attributes against tests/fixtures/tracker_shell/<name>.txt and .attr.
  void ExpectScreen(const std::string& name) const;
  // The titles of the desktop's windows, front first, each with its number: "1 \SPWK\SPWX.SUM".
  std::vector<std::string> Windows();

  int64_t Millis = 0;
  MemoryPrinter Lpt1;
  FixedMemoryGauge Memory{123456789};
  CycleRandom Random;
  CountingGraphs Graphs;
  TrackerServices Services{*Sys, Lpt1, Memory, Random, Graphs, ServiceColors{}};

 private:
  std::unique_ptr<TrackerApp> app_;
};

}  // namespace spw::test
