#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/volume_overlay.h"
#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/batch_run.h"

namespace spw::test {

inline const std::string kRule = std::string(34, '\xC4') + " ";
// The head of the reports of a second run on the fixed clock.
inline const std::string kHead = "03/04/26 10:20 thru 03/04/26 10:20";

// A drive whose data directory lies outside its tree, so that the reports list only the
// files of the tree; whole runs as the batch mode makes them.
class TrackedDrive : public EngineFixture {
 public:
  explicit TrackedDrive(uint32_t chunkRecords = kDefaultChunkRecords) : EngineFixture(false, chunkRecords) {
    DriveEntry entry = Entry();
    entry.Data = Base() + "/data";
    Mount({entry});
    Ctx = std::make_unique<EngineContext>(EngineContext{*Sys, Progress, {chunkRecords}});
  }
  std::vector<std::string> Run() {
    std::vector<std::string> summary;
    EXPECT_TRUE(RunBatchNewStatistics(*Sys, Progress, summary));
    return summary;
  }
  std::string DataHost(const std::string& name) const { return Base() + "/data/" + name; }
  std::vector<SnapshotRecord> Records(const std::string& name) const {
    const std::string all = ReadHostFile(DataHost(name));
    std::vector<SnapshotRecord> out(all.size() / kRecordBytes);
    for (size_t i = 0; i < out.size(); ++i) std::memcpy(out[i].Bytes, all.data() + i * kRecordBytes, kRecordBytes);
    return out;
  }
  // The CR LF lines of a report.
  std::vector<std::string> Lines(const std::string& name) const {
    const std::string all = ReadHostFile(DataHost(name));
    std::vector<std::string> lines;
    for (size_t start = 0; start < all.size();) {
      const size_t end = all.find("\r\n", start);
      lines.push_back(all.substr(start, end - start));
      start = end == std::string::npos ? all.size() : end + 2;
    }
    return lines;
  }
};

}  // namespace spw::test
