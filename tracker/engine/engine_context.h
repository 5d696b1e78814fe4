#pragma once
#include <cstdint>
#include <vector>

#include "common/screen_frame.h"
#include "common/system.h"
#include "tracker/engine/progress_box.h"
#include "tracker/engine/screen_pacer.h"

namespace spw {

class DataDirectoryQuestion;
class RandomSource;

inline constexpr uint32_t kDefaultChunkRecords = 1'000'000;  // 81 MB of records
inline constexpr uint32_t kWalkBufferRecords = 800;          // SPWX.TMP grows in these steps

struct EngineOptions {
  uint32_t ChunkRecords = kDefaultChunkRecords;  // records sorted in memory at a time
};

// The services and settings a run of the engine works with.
struct EngineContext {
  System& Sys;
  ServiceColors Colors;
  RandomSource& Random;
  DataDirectoryQuestion& Question;
  EngineOptions Options;
};

// The screen of one run: the text screen saved before the engine draws, the pacing of
// the hand-over to the terminal, and the progress box drawn over the saved screen.
class RunScreen {
 public:
  RunScreen(Console& con, RandomSource& random) : pacer_(con), progress_(con, random, pacer_, saved_) {}
  std::vector<uint8_t>& Saved() { return saved_; }
  ScreenPacer& Pacer() { return pacer_; }
  ProgressBox& Progress() { return progress_; }

 private:
  std::vector<uint8_t> saved_;
  ScreenPacer pacer_;
  ProgressBox progress_;
};

// What the snapshot of one run counted.
struct SnapshotState {
  char DriveLetter = 'C';
  int64_t SpaceInUse = 0;      // sum of the sizes of all recorded files
  int64_t FilesCounted = 0;    // counting pass
  int64_t FilesProcessed = 0;  // recording pass
  int64_t FilesRecorded = 0;   // the same, for the echo every 100 files
  int64_t RecordsRead = 0;     // records the sort read from SPWX.TMP
  bool KeptPreviousSnapshot = false;  // SPWX.OLD of an interrupted run kept
};

}  // namespace spw
