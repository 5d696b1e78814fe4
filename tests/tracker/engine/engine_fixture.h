#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/screen_frame.h"
#include "common/system.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/dos/volume_overlay.h"
#include "tracker/engine/data_directory_question.h"
#include "tracker/engine/engine_context.h"
#include "tracker/engine/random_source.h"
#include "tracker/engine/snapshot_record.h"

namespace spw::test {

// A headless backend that keeps every presented screen as 25 rows of text.
class RecordingBackend : public HeadlessBackend {
 public:
  explicit RecordingBackend(bool mouse = false) : HeadlessBackend(mouse) {}
  void Present(const ScreenFrame& frame) override;
  std::vector<std::vector<std::string>> Frames;
  std::vector<std::vector<Cell>> FrameCells;
};

// Answers the data directory question as told and counts the calls.
class ScriptedQuestion : public DataDirectoryQuestion {
 public:
  explicit ScriptedQuestion(bool answer) : answer_(answer) {}
  bool Ask() override { ++asked; return answer_; }
  void Refused() override { ++refused; }
  int asked = 0, refused = 0;

 private:
  bool answer_;
};

// A temporary drive C: (a temp folder) with its overlay, a fixed clock and a headless
// console, and the engine context on it.
class EngineFixture {
 public:
  explicit EngineFixture(bool withDataDirectory = true, uint32_t chunkRecords = kDefaultChunkRecords);
  ~EngineFixture();

  std::string Root() const { return root_; }
  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
  void MakeDir(const std::string& rel);
  // A file of the given size (sparse) dated by the overlay.
  void MakeFile(const std::string& rel, uint64_t size, uint16_t date = 0x5A21, uint16_t time = 0x6000);
  std::string ReadHost(const std::string& rel) const;
  void WriteHost(const std::string& rel, const std::string& bytes);
  bool Exists(const std::string& rel) const;
  // The CR LF lines of a data file.
  std::vector<std::string> DataLines(const std::string& name) const;
  std::vector<SnapshotRecord> ReadRecords(const std::string& rel) const;
  void WriteRecords(const std::string& rel, const std::vector<SnapshotRecord>& records);

  VolumeOverlay Overlay;
  MapEnvironment Env;
  RecordingBackend Backend;
  Console Con{Backend};
  FixedClock Time{DosDateTime{2026, 3, 4, 10, 20, 30}};
  HostLauncher Exec;
  std::unique_ptr<DriveSystem> Drives;
  std::unique_ptr<System> Sys;
  SeededRandom Random{7};
  ScriptedQuestion Question{true};
  std::unique_ptr<EngineContext> Ctx;

 private:
  std::string root_;
};

// A file record built from its parts.
SnapshotRecord FileRecord(const std::string& dir, const std::string& name, uint64_t size,
                          uint16_t date = 0x5A21, uint16_t time = 0x6000);
// Packed DOS date and time.
uint16_t DosDate(int year, int month, int day);
uint16_t DosTime(int hour, int minute, int second);

}  // namespace spw::test
