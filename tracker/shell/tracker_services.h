#pragma once
#include "platform/system.h"
#include "textui/screen_frame.h"

namespace spw {

class MemoryGauge;
class Printer;
class RandomSource;
class TrackerGraphs;

// What the windowed tracker works with beside the system services: the printer at LPT1,
// the host's free-memory figure, the program's random numbers (window places, progress
// boxes) and the graphs.
struct TrackerServices {
  System& Sys;
  Printer& Lpt1;
  const MemoryGauge& Memory;
  RandomSource& Random;
  TrackerGraphs& Graphs;
  ServiceColors Colors;  // of the run's text screens
};

}  // namespace spw
