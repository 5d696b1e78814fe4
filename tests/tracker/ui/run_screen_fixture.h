#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/tracker/engine/engine_fixture.h"
#include "textui/screen_frame.h"
#include "tracker/ui/data_directory_question.h"
#include "tracker/ui/random_source.h"
#include "tracker/ui/run_screen.h"

namespace spw::test {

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

// The engine fixture with its run shown on the text screens of the fixture's console;
// the progress box places come from a fixed seed.
struct ScreenRun {
  explicit ScreenRun(bool withDataDirectory = true, uint32_t chunkRecords = kDefaultChunkRecords)
      : f(withDataDirectory, chunkRecords) {}

  EngineFixture f;
  SeededRandom Random{7};
  ScriptedQuestion Question{true};
  RunScreen Screen{f.Con, ServiceColorsFor(false), Random, Question};
  EngineContext Ctx{*f.Sys, Screen, f.Ctx->Options};
};

// Records in the walk file for the sort: n names in one directory.
inline std::vector<SnapshotRecord> NumberedRecords(size_t n) {
  std::vector<SnapshotRecord> out;
  for (size_t i = 0; i < n; ++i) out.push_back(FileRecord("C:\\", "F" + std::to_string(n - i) + ".TXT", i));
  return out;
}

}  // namespace spw::test
