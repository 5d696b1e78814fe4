#include "tree/companion_writer.h"

#include <thread>

#include "platform/dos/dos_error.h"
#include "platform/system.h"
#include "tree/file_stamp.h"

namespace spw {
namespace {

constexpr size_t kEntryChunk = 4096 * kCompanionEntrySize;
constexpr size_t kStringChunk = 1 << 18;

}  // namespace

int CompanionWriter::Create(const std::string& dosName) {
  (void)file_.Close();  // a file still open is let go first
  count_ = added_ = entriesWritten_ = 0;
  stringBytes_ = stringsWritten_ = 0;
  entries_.clear();
  strings_.clear();
  return file_.Create(sys_.Drives, sys_.Time, dosName, FileKind::Own);
}

void CompanionWriter::Begin(int64_t count, SizeMeasure measure) {
  count_ = count;
  measure_ = measure;
}

int CompanionWriter::Flush() {
  if (int err = FlushEntries()) return err;
  return FlushStrings();
}

uint64_t CompanionWriter::StringBase() const {
  return kCompanionHeaderSize + static_cast<uint64_t>(count_) * kCompanionEntrySize;
}

int CompanionWriter::Add(const DirectoryEntryText& dir, CompanionEntry& written) {
  written = dir.Figures;
  written.PathOffset = stringBytes_;
  written.PathLength = static_cast<uint32_t>(dir.HostPath.size());
  written.NameOffset = stringBytes_ + dir.HostPath.size();
  written.NameLength = static_cast<uint32_t>(dir.Name.size());
  stringBytes_ += dir.HostPath.size() + dir.Name.size();
  strings_.insert(strings_.end(), dir.HostPath.begin(), dir.HostPath.end());
  strings_.insert(strings_.end(), dir.Name.begin(), dir.Name.end());
  entries_.resize(entries_.size() + kCompanionEntrySize);
  EncodeCompanionEntry(written, entries_.data() + entries_.size() - kCompanionEntrySize);
  ++added_;
  if (entries_.size() >= kEntryChunk)
    if (int err = FlushEntries()) return err;
  if (strings_.size() >= kStringChunk) return FlushStrings();
  return kDosOk;
}

int CompanionWriter::FlushEntries() {
  if (entries_.empty()) return kDosOk;
  if (int err = file_.Seek(kCompanionHeaderSize + static_cast<uint64_t>(entriesWritten_) * kCompanionEntrySize))
    return err;
  if (int err = file_.Write(entries_.data(), entries_.size())) return err;
  entriesWritten_ += static_cast<int64_t>(entries_.size() / kCompanionEntrySize);
  entries_.clear();
  return kDosOk;
}

int CompanionWriter::FlushStrings() {
  if (strings_.empty()) return kDosOk;
  if (int err = file_.Seek(StringBase() + stringsWritten_)) return err;
  if (int err = file_.Write(strings_.data(), strings_.size())) return err;
  stringsWritten_ += strings_.size();
  strings_.clear();
  return kDosOk;
}

int CompanionWriter::Rewrite(int64_t n, const CompanionEntry& entry) {
  if (n >= entriesWritten_) {
    EncodeCompanionEntry(entry, entries_.data() + (n - entriesWritten_) * kCompanionEntrySize);
    return kDosOk;
  }
  uint8_t bytes[kCompanionEntrySize];
  EncodeCompanionEntry(entry, bytes);
  if (int err = file_.Seek(kCompanionHeaderSize + static_cast<uint64_t>(n) * kCompanionEntrySize)) return err;
  return file_.Write(bytes, sizeof bytes);
}

int CompanionWriter::Finish(const std::string& treeMapName) {
  if (int err = Flush()) return err;
  CompanionHeader header;
  header.RecordCount = static_cast<uint64_t>(added_);
  header.StringBytes = stringBytes_;
  header.MapFlags = measure_ == SizeMeasure::Usage ? kMapSizesAreUsage : 0;
  DosFile tree;
  if (int err = tree.Open(sys_.Drives, sys_.Time, treeMapName, FileMode::Read, FileKind::Own)) return err;
  // The finished files are hashed side by side, each through its own handle.
  int treeErr = kDosOk;
  std::thread stamping([&tree, &treeErr, &header] { treeErr = StampOfFile(tree, 0, header.Stamp); });
  const int bodyErr = StampOfFile(file_, kCompanionHeaderSize, header.BodyHash);
  stamping.join();
  (void)tree.Close();  // read only
  if (bodyErr) return bodyErr;
  if (treeErr) return treeErr;
  uint8_t bytes[kCompanionHeaderSize];
  EncodeCompanionHeader(header, bytes);
  if (int err = file_.Seek(0)) return err;
  if (int err = file_.Write(bytes, sizeof bytes)) return err;
  return file_.Close();
}

}  // namespace spw
