#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browser/color_scheme.h"
#include "browser/tree_records.h"
#include "browser/view_state.h"
#include "common/key_code.h"
#include "common/screen_frame.h"
#include "common/system.h"
#include "tree/tree_map_file.h"

namespace spw {

class LaterFeatures;

inline constexpr size_t kChartWorkAreaBytes = 30006;  // 5001 entries of 6 bytes

// The requests of one session on a tree, cleared each time a tree is opened.
struct RequestFlags {
  bool Exit = false;
  bool ChangeDirExit = false;
  bool DrillDown = false;
  bool DriveChange = false;
  bool Launch = false;
  bool Chained = false;  // Shift+F2 / Shift+F4: the screen is back and the keys are queued
  bool LeavesTree() const { return Exit || ChangeDirExit || DrillDown || DriveChange || Chained; }
};

// Disk figures of the tree drive, read each time the tree is opened.
struct DiskFigures {
  int64_t Size = 0, Free = 0, Used = 0;
};

// The program-wide state of the disk map while it runs.
struct BrowserState {
  BrowserState(System& sys, LaterFeatures& later) : Sys(sys), Later(later), Tree(sys), Records(Tree) {}

  System& Sys;
  LaterFeatures& Later;
  std::optional<std::string> FirstParameter;
  std::vector<uint8_t> SavedDosScreen;
  char TreeDrive = 0;  // 0: the open step takes the current drive
  ColorScheme Colors;
  ServiceColors Services;
  bool MouseEnabled = false;
  DiskFigures Disk;
  RequestFlags Requests;
  std::string ExitDirectory;
  std::string LaunchProgram, LaunchParameters;
  ViewState View;
  std::string SearchText;
  std::string HighlightedName, HighlightedPath;
  std::string NotedDirectory;
  std::string ReportTotals;  // the totals text of the printed report
  TreeMapFile Tree;
  TreeMapRecords Records;
  std::vector<uint8_t> ChartWorkArea;
  KeyReader Keys;
};

}  // namespace spw
