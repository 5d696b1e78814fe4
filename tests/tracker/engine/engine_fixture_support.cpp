#include "tests/tracker/engine/engine_fixture.h"

#include "platform/console/text_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tracker/engine/data_paths.h"

namespace spw::test {

namespace fs = std::filesystem;

void RecordingBackend::Present(const ScreenFrame& frame) {
  HeadlessBackend::Present(frame);
  std::vector<std::string> rows;
  std::vector<Cell> cells(frame.Cells, frame.Cells + frame.Columns * frame.Rows);
  for (int r = 0; r < frame.Rows; ++r) {
    std::string row;
    for (int c = 0; c < frame.Columns; ++c) row += static_cast<char>(CodePage437Cell(frame.Cells[r * frame.Columns + c]).Ch);
    rows.push_back(row);
  }
  Frames.push_back(std::move(rows));
  FrameCells.push_back(std::move(cells));
}

void ScriptedProgress::FileRecorded(const SnapshotState& s, const SnapshotRecord& r) {
  Events.push_back("recorded " + std::to_string(s.FilesProcessed) + " of " + std::to_string(s.FilesCounted));
  RecordedNames.push_back(RecordName(r));
}

EngineFixture::EngineFixture(bool withDataDirectory, uint32_t chunkRecords)
    : HeadlessStack({.Now = {2026, 3, 4, 10, 20, 30}}) {
  if (withDataDirectory) MakeDir("SPWK");
  Env.Set("XDG_STATE_HOME", Base() + "/state");  // the fall-back data folder, beside the drive
  Mount({Entry()});
  Ctx = std::make_unique<EngineContext>(EngineContext{*Sys, Progress, {chunkRecords}});
}

void EngineFixture::MakeFile(const std::string& rel, uint64_t size, uint16_t date, uint16_t time) {
  TempDrive::MakeFile(rel, size);
  EntryOverride& o = Overlay.Overrides[Host(rel)];
  o.Date = date;
  o.Time = time;
}

std::vector<std::string> EngineFixture::DataLines(const std::string& name) const {
  const std::string all = ReadHost("SPWK/" + name);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < all.size()) {
    const size_t end = all.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(all.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<SnapshotRecord> EngineFixture::ReadRecords(const std::string& rel) const {
  const std::string all = ReadHost(rel);
  std::vector<SnapshotRecord> out(all.size() / kRecordBytes);
  if (!out.empty()) {  // an empty vector's data() may be null, which memcpy must not get
    std::memcpy(out.data(), all.data(), out.size() * kRecordBytes);
  }
  return out;
}

void EngineFixture::WriteRecords(const std::string& rel, const std::vector<SnapshotRecord>& records) {
  WriteHost(rel, std::string(reinterpret_cast<const char*>(records.data()), records.size() * kRecordBytes));
}

std::string RecordName(const SnapshotRecord& r) {
  std::string dir(r.Columns(1, kDirectoryWidth)), name(r.Columns(kNameColumn, kKeyLength));
  while (!dir.empty() && dir.back() == ' ') dir.pop_back();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return dir + name;
}

SnapshotRecord FileRecord(const std::string& dir, const std::string& name, uint64_t size, uint16_t date,
                          uint16_t time) {
  SnapshotRecord r;
  MakeFileRecord(DirectoryField(dir), name, size, date, time, r);
  return r;
}

uint16_t DosDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
uint16_t DosTime(int hour, int minute, int second) {
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace spw::test
