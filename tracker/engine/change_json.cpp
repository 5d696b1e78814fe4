#include "tracker/engine/change_json.h"

#include <unistd.h>

#include "common/json_text.h"
#include "common/text_format.h"
#include "platform/dos/code_page.h"
#include "tracker/engine/compare_snapshots.h"

namespace spw {

namespace {

constexpr size_t kDateColumn = 63, kTimeColumn = 72;

const char* KindName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::Added: return "added";
    case ChangeKind::Deleted: return "deleted";
    case ChangeKind::Changed: return "changed";
  }
  return "changed";
}

bool Digits(std::string_view text, size_t at, size_t n) {
  if (text.size() < at + n) return false;
  for (size_t i = at; i < at + n; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// "YYYY-MM-DDTHH:MM:SS" of the record's MM/DD/YY and HH:MM:SS; empty when they are not
// such fields (a damaged record).
std::string TimeOf(const SnapshotRecord& r, int currentYear) {
  const std::string_view date = r.Columns(kDateColumn, kDateColumn + 7);
  const std::string_view time = r.Columns(kTimeColumn, kTimeColumn + 7);
  if (!Digits(date, 0, 2) || !Digits(date, 3, 2) || !Digits(date, 6, 2) || !Digits(time, 0, 2) ||
      !Digits(time, 3, 2) || !Digits(time, 6, 2))
    return {};
  int year = currentYear / 100 * 100 + (date[6] - '0') * 10 + (date[7] - '0');
  if (year > currentYear) year -= 100;
  std::string out = std::to_string(year);
  out += '-';
  out.append(date.substr(0, 2));
  out += '-';
  out.append(date.substr(3, 2));
  out += 'T';
  out.append(time.substr(0, 2));
  out += ':';
  out.append(time.substr(3, 2));
  out += ':';
  out.append(time.substr(6, 2));
  return out;
}

// The DOS path as the record holds it: the directory field and the name field, trimmed.
std::string RecordPath(const SnapshotRecord& r) {
  std::string name = ConvertText(std::string(r.Columns(kNameColumn, kNameColumn + kNameWidth - 1)), kConvTrimTrailing);
  for (char& c : name) c = SafeRecordChar(c);
  std::string dir = GroupDirectory(r);
  return Utf8From437(dir + "\\" + name);
}

std::string HostPath(const std::string& root, std::string_view relative) {
  std::string path = root;
  if (path.empty() || path.back() != '/') path += '/';
  path.append(relative);
  return path;
}

void Field(std::string& line, const char* key) {
  line += ",\"";
  line += key;
  line += "\":";
}

void SizeField(std::string& line, const char* key, const ComparedFile* file, int64_t size) {
  Field(line, key);
  line += file == nullptr ? "null" : std::to_string(size);
}

void TimeField(std::string& line, const char* key, const ComparedFile* file, int currentYear) {
  Field(line, key);
  const std::string time = file == nullptr ? std::string() : TimeOf(file->Record, currentYear);
  if (time.empty()) line += "null";
  else AppendJsonString(line, time, JsonBytes::Raw);
}

}  // namespace

std::string ChangeJsonLine(const FileChange& change, const std::string& rootHost, int currentYear) {
  const ComparedFile& file = change.New != nullptr ? *change.New : *change.Old;
  std::string line = "{\"kind\":\"";
  line += KindName(change.Kind);
  line += '"';
  Field(line, "path");
  if (file.Exact) AppendJsonString(line, HostPath(rootHost, file.Path), JsonBytes::SurrogateEscape);
  else AppendJsonString(line, RecordPath(file.Record), JsonBytes::SurrogateEscape);
  Field(line, "exact");
  line += file.Exact ? "true" : "false";
  SizeField(line, "old_size", change.Old, change.OldSize);
  SizeField(line, "new_size", change.New, change.NewSize);
  TimeField(line, "old_time", change.Old, currentYear);
  TimeField(line, "new_time", change.New, currentYear);
  line += '}';
  return line;
}

JsonChangeLines::JsonChangeLines(std::string rootHost, int currentYear)
    : rootHost_(std::move(rootHost)), currentYear_(currentYear), spool_(std::tmpfile()) {
  failed_ = spool_ == nullptr;
}

JsonChangeLines::~JsonChangeLines() {
  if (spool_ != nullptr) std::fclose(spool_);
}

void JsonChangeLines::FileChanged(const FileChange& change) {
  if (failed_) return;
  line_ = ChangeJsonLine(change, rootHost_, currentYear_);
  line_ += '\n';
  failed_ = std::fwrite(line_.data(), 1, line_.size(), spool_) != line_.size();
}

void JsonChangeLines::CompareRestarted() {
  if (spool_ == nullptr) return;
  std::rewind(spool_);
  failed_ = ftruncate(fileno(spool_), 0) != 0;
}

bool JsonChangeLines::CopyTo(std::FILE* out) {
  if (failed_ || std::fflush(spool_) != 0) return false;
  std::rewind(spool_);
  char buffer[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, spool_)) > 0)
    if (std::fwrite(buffer, 1, n, out) != n) return false;
  return !std::ferror(spool_) && std::fflush(out) == 0;
}

}  // namespace spw
