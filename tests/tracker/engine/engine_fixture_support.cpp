#include "tests/tracker/engine/engine_fixture.h"

#include <fcntl.h>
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
    for (int c = 0; c < frame.Columns; ++c) row += static_cast<char>(frame.Cells[r * frame.Columns + c].Ch);
    rows.push_back(row);
  }
  Frames.push_back(std::move(rows));
  FrameCells.push_back(std::move(cells));
}

EngineFixture::EngineFixture(bool withDataDirectory, uint32_t chunkRecords) {
  char tmpl[] = "/tmp/spwtrk-test-XXXXXX";
  root_ = mkdtemp(tmpl);
  if (withDataDirectory) MakeDir("SPWK");
  DriveEntry c;
  c.Letter = 'C';
  c.Root = root_;
  Drives = std::make_unique<DriveSystem>(std::vector<DriveEntry>{c}, Env, &Overlay);
  Drives->SetCurrentDrive('C');
  Sys = std::make_unique<System>(System{Con, *Drives, Time, Env, Exec});
  Ctx = std::make_unique<EngineContext>(EngineContext{*Sys, ServiceColorsFor(false), Random, Question, {chunkRecords}});
}

EngineFixture::~EngineFixture() {
  std::error_code ec;
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

void EngineFixture::MakeDir(const std::string& rel) { fs::create_directories(Host(rel)); }

void EngineFixture::MakeFile(const std::string& rel, uint64_t size, uint16_t date, uint16_t time) {
  const std::string path = Host(rel);
  fs::create_directories(fs::path(path).parent_path());
  { std::ofstream(path, std::ios::binary); }
  fs::resize_file(path, size);
  EntryOverride& o = Overlay.Overrides[path];
  o.Date = date;
  o.Time = time;
}

std::string EngineFixture::ReadHost(const std::string& rel) const {
  std::ifstream in(Host(rel), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void EngineFixture::WriteHost(const std::string& rel, const std::string& bytes) {
  std::ofstream(Host(rel), std::ios::binary) << bytes;
}

bool EngineFixture::Exists(const std::string& rel) const { return fs::exists(Host(rel)); }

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
