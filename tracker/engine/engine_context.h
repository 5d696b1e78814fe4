#pragma once
#include <cstdint>

#include "platform/system.h"
#include "tracker/engine/run_progress.h"

namespace spw {

class ChangeListener;
class DirectoryLock;

inline constexpr uint32_t kDefaultChunkRecords = 1'000'000;  // 81 MB of records
inline constexpr uint32_t kWalkBufferRecords = 800;          // SPWX.TMP grows in these steps

struct EngineOptions {
  uint32_t ChunkRecords = kDefaultChunkRecords;  // records sorted in memory at a time
  int Threads = 0;  // walk threads; 0: one per processor, 1: the passes in the order of the entries
};

// The services and settings a run of the engine works with; Progress hears of every step.
// DataLock, when given, holds the data directory for the run once it exists (run_lock.h);
// Changes, when given, hears of every change the compare reports.
struct EngineContext {
  System& Sys;
  RunProgress& Progress;
  EngineOptions Options;
  DirectoryLock* DataLock = nullptr;
  ChangeListener* Changes = nullptr;
};

// What the snapshot of one run counted.
struct SnapshotState {
  char DriveLetter = 'C';
  int64_t SpaceInUse = 0;      // sum of the sizes of all recorded files
  int64_t FilesCounted = 0;    // counting pass
  int64_t FilesProcessed = 0;  // recording pass
  int64_t FilesRecorded = 0;   // the same, for the echo every 100 files
  int64_t RecordsRead = 0;     // records the sort read from SPWX.TMP
  int64_t PathBytes = 0;       // bytes of the full paths recorded (the sort shares out its memory by them)
  bool KeptPreviousSnapshot = false;  // SPWX.OLD of an interrupted run kept
};

}  // namespace spw
