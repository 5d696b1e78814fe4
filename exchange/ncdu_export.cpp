#include "exchange/ncdu_export.h"

#include <memory>
#include <vector>

#include "common/json_text.h"
#include "platform/dos/dir_handle.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/host_listing.h"

namespace spw {

namespace {

constexpr size_t kFlushBytes = 1 << 20;
// Directories kept open on the way down; deeper ones close their parent and open it again
// from the child when they are done, so that depth costs no descriptors.
constexpr size_t kOpenLevels = 64;

struct Level {
  DirHandle Dir;
  std::vector<HostListEntry> Entries;
  size_t Next = 0;
  uint64_t Device = 0;
  bool Closed = false;  // the handle was closed while a child was open
  bool Lost = false;    // it could not be opened again: its remaining directories are unread
};

class ExportText {
 public:
  explicit ExportText(const ExportWriter& write) : write_(write) { text_.reserve(kFlushBytes + 4096); }

  std::string& Text() { return text_; }
  void Number(const char* key, uint64_t value) {
    text_ += ",\"";
    text_ += key;
    text_ += "\":";
    text_ += std::to_string(value);
  }
  void Flag(const char* key) {
    text_ += ",\"";
    text_ += key;
    text_ += "\":true";
  }
  void Name(std::string_view name) {
    text_ += "{\"name\":";
    AppendJsonString(text_, name, JsonBytes::Raw);
  }
  // The figures every entry carries.
  void Figures(const HostListEntry& e) {
    Number("asize", e.Size);
    Number("dsize", e.DiskBytes);
    if (e.Kind != HostEntryKind::Directory && e.Links > 1) {
      Number("ino", e.Inode);
      Flag("hlnkc");
      Number("nlink", e.Links);
    }
    if (e.Kind == HostEntryKind::Other) Flag("notreg");
    if (e.ModTime >= 0) Number("mtime", static_cast<uint64_t>(e.ModTime));
  }
  int Flush(bool always) {
    if (code_ != kDosOk || (!always && text_.size() < kFlushBytes)) return code_;
    code_ = write_(text_);
    text_.clear();
    return code_;
  }

 private:
  const ExportWriter& write_;
  std::string text_;
  int code_ = kDosOk;
};

std::string Metadata(const ExportMetadata& meta) {
  std::string text = "[1,2,{\"progname\":";
  AppendJsonString(text, meta.ProgramName, JsonBytes::Raw);
  text += ",\"progver\":";
  AppendJsonString(text, meta.ProgramVersion, JsonBytes::Raw);
  text += ",\"timestamp\":" + std::to_string(meta.Timestamp < 0 ? 0 : meta.Timestamp) + "}";
  return text;
}

bool LeftOut(const HostListEntry& e, const LeftOutEntry& leftOut) {
  return leftOut.Inode != 0 && e.Inode == leftOut.Inode && e.Device == leftOut.Device;
}

// Opens the directory of the entry below the level and reads it; the level's handle is
// opened again from the child first when it was closed.
std::unique_ptr<Level> Enter(Level& parent, const HostListEntry& e, bool& readError) {
  auto child = std::make_unique<Level>();
  child->Device = parent.Device;
  readError = parent.Lost || child->Dir.OpenChild(parent.Dir, e.Name) != kDosOk;
  if (!readError) readError = ListHostEntries(child->Dir, child->Entries) != kDosOk;
  return child;
}

}  // namespace

ExportResult WriteNcduExport(const std::string& rootHost, const ExportMetadata& meta, const LeftOutEntry& leftOut,
                             const ExportWriter& write) {
  ExportResult result;
  std::vector<std::unique_ptr<Level>> stack;
  stack.push_back(std::make_unique<Level>());
  Level& root = *stack.back();
  HostListEntry rootFacts;
  result.Code = root.Dir.OpenRoot(rootHost);
  if (result.Code == kDosOk) result.Code = StatOpenDirectory(root.Dir, rootFacts);
  if (result.Code != kDosOk) {
    result.RootFailed = true;
    return result;
  }
  root.Device = rootFacts.Device;
  const bool rootUnread = ListHostEntries(root.Dir, root.Entries) != kDosOk;
  ExportText out(write);
  out.Text() = Metadata(meta) + ",\n[";
  out.Name(rootHost);
  out.Figures(rootFacts);
  out.Number("dev", rootFacts.Device);
  if (rootUnread) {
    out.Flag("read_error");
    ++result.Counts.Unreadable;
  }
  out.Text() += "}";
  ++result.Counts.Directories;

  while (!stack.empty() && out.Flush(false) == kDosOk) {
    Level& top = *stack.back();
    if (top.Next == top.Entries.size()) {
      out.Text() += "]";
      std::unique_ptr<Level> done = std::move(stack.back());
      stack.pop_back();
      if (!stack.empty() && stack.back()->Closed) stack.back()->Lost = !stack.back()->Dir.ReopenAsParentOf(done->Dir);
      continue;
    }
    const HostListEntry& e = top.Entries[top.Next++];
    if (!e.Known || LeftOut(e, leftOut)) continue;
    out.Text() += ",\n";
    if (e.Kind != HostEntryKind::Directory) {
      out.Name(e.Name);
      out.Figures(e);
      out.Text() += "}";
      ++result.Counts.Files;
      continue;
    }
    ++result.Counts.Directories;
    out.Text() += "[";
    out.Name(e.Name);
    out.Figures(e);
    if (e.Device != top.Device) {
      out.Number("dev", e.Device);
      out.Text() += ",\"excluded\":\"othfs\"}]";
      continue;
    }
    bool readError = false;
    std::unique_ptr<Level> child = Enter(top, e, readError);
    if (readError) {
      out.Flag("read_error");
      ++result.Counts.Unreadable;
    }
    out.Text() += "}";
    if (readError) {
      out.Text() += "]";
      continue;
    }
    if (stack.size() >= kOpenLevels) {
      top.Dir.Close();
      top.Closed = true;
    }
    stack.push_back(std::move(child));
  }
  if (stack.empty()) out.Text() += "]\n";
  result.Code = out.Flush(true);
  return result;
}

}  // namespace spw
