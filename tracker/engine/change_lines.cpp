#include "tracker/engine/change_lines.h"

#include <algorithm>

#include "common/number_text.h"
#include "tracker/engine/full_names.h"

namespace spw {

namespace {

constexpr size_t kLineFirstColumn = kNameColumn;      // 39
constexpr size_t kLineLastColumn = kFileRecordLength;  // 79
constexpr size_t kLineWidth = kLineLastColumn - kLineFirstColumn + 1;
constexpr const char* kPartGap = "  ";

// The full name when the name field cut it; empty otherwise.
std::string CutName(const ComparedFile& file) {
  if (!file.Exact) return {};
  std::string name = FullDosName(file.Path);
  return name.size() > kNameWidth ? name : std::string();
}

// The record's columns, padded to column 79 when something follows them.
std::string LineStart(const SnapshotRecord& r, bool followed) {
  std::string line = RecordColumnsText(r);
  if (followed && line.size() < kLineWidth) line.resize(kLineWidth, ' ');
  return line;
}

std::string WithParts(const SnapshotRecord& r, const std::string& name, const std::string& size) {
  std::string line = LineStart(r, !name.empty() || !size.empty());
  if (!name.empty()) line += kPartGap + name;
  if (!size.empty()) line += kPartGap + size;
  return line;
}

std::string RightAligned(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

std::string GroupedSize(uint64_t size) { return FormatThousands(std::to_string(size)); }

// Both sides exact: the exact sizes stand in the same columns of the two lines.
ChangedLines ExactChangedLines(const ComparedFile& p, const ComparedFile& n) {
  const std::string name = CutName(p);
  ChangedLines lines;
  lines.Marker = ChangeMarker(p.Record, n.Record);
  if (CutSizeText(p.Size).empty() && CutSizeText(n.Size).empty()) {
    lines.Previous = WithParts(p.Record, name, {});
    lines.Now = WithParts(n.Record, {}, {});
    return lines;
  }
  const std::string ps = GroupedSize(p.Size), ns = GroupedSize(n.Size);
  const size_t width = std::max(ps.size(), ns.size());
  const std::string pt = RightAligned(ps, width), nt = RightAligned(ns, width);
  lines.Previous = WithParts(p.Record, name, pt);
  const std::string nameRoom = name.empty() ? std::string() : std::string(name.size() + 2, ' ');
  lines.Now = LineStart(n.Record, true) + nameRoom + kPartGap + nt;
  std::string sizeMarker;
  for (size_t i = 0; i < width; ++i) sizeMarker += pt[i] == nt[i] ? ' ' : '^';
  sizeMarker.erase(sizeMarker.find_last_not_of(' ') + 1);
  if (!sizeMarker.empty()) {
    lines.Marker.resize(kLineWidth, ' ');
    lines.Marker += nameRoom + kPartGap + sizeMarker;
  }
  return lines;
}

}  // namespace

std::string RecordColumnsText(const SnapshotRecord& r) {
  std::string text(r.Columns(kLineFirstColumn, kLineLastColumn));
  for (char& c : text) c = SafeRecordChar(c);
  return text;
}

std::string CutSizeText(uint64_t size) {
  std::string text = GroupedSize(size);
  return text.size() > kSizeWidth ? text : std::string();
}

std::string ListedLine(const ComparedFile& file) {
  return WithParts(file.Record, CutName(file), file.Exact ? CutSizeText(file.Size) : std::string());
}

ChangedLines ChangedFileLines(const ComparedFile& previous, const ComparedFile& now) {
  if (previous.Exact && now.Exact) return ExactChangedLines(previous, now);
  // One side alone knows its file: each line carries what its own side knows, the full
  // name on the first line that can.
  ChangedLines lines;
  const std::string name = CutName(previous);
  lines.Previous = WithParts(previous.Record, name, previous.Exact ? CutSizeText(previous.Size) : std::string());
  lines.Now = WithParts(now.Record, name.empty() ? CutName(now) : std::string(),
                        now.Exact ? CutSizeText(now.Size) : std::string());
  lines.Marker = ChangeMarker(previous.Record, now.Record);
  return lines;
}

std::string ChangeMarker(const SnapshotRecord& previous, const SnapshotRecord& now) {
  std::string marker;
  for (size_t col = kLineFirstColumn; col <= kSizeEndColumn; ++col) {
    const std::string_view a = previous.Columns(col, col), b = now.Columns(col, col);
    marker += (a == b) ? ' ' : '^';
  }
  return marker;
}

}  // namespace spw
