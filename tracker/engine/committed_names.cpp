#include "tracker/engine/committed_names.h"

#include <algorithm>

#include "platform/dos/dos_name.h"
#include "tracker/engine/data_paths.h"
#include "tracker/engine/generations.h"

namespace spw {

namespace {

bool HasFile(const std::vector<DirEntry>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const DirEntry& e) { return !IsDirectoryAttr(e.Attr) && SameDosName(e.Name, name); });
}

// The report-set generation the name belongs to (0 the current set), or -1.
int GenerationOf(const std::string& name, std::string& extension) {
  for (int n = 0; n <= kGenerations; ++n) {
    for (const char* ext : kReportExtensions) {
      if (SameDosName(name, ReportSetFile(n, ext))) {
        extension = ext;
        return n;
      }
    }
  }
  return -1;
}

bool IsWorkFile(const std::string& name) {
  for (const std::string& commit : {std::string(kNewSnapshotFile), std::string(kCommitStagingRecord),
                                    std::string(kCommitPlacingRecord), WorkName(kCommitStagingRecord)})
    if (SameDosName(name, commit)) return true;
  if (name.size() > 5 && SameDosName(name.substr(0, 5), kStagingPrefix)) return true;
  for (const char* ext : kReportExtensions) {
    if (SameDosName(name, WorkName(ReportSetFile(0, ext)))) return true;
  }
  return false;
}

// The committed name of a file, or "" for a file the commit removes.
std::string CommittedName(const std::string& name, bool haveSnapshot) {
  if (IsCompanionName(name) || IsWorkFile(name)) return {};
  if (SameDosName(name, kPreviousSnapshotFile)) return haveSnapshot ? std::string() : kPreviousSnapshotFile;
  if (SameDosName(name, kSnapshotFile)) return kPreviousSnapshotFile;
  std::string ext;
  const int generation = GenerationOf(name, ext);
  if (generation < 0) return name;
  if (generation == kGenerations) return {};
  return ReportSetFile(generation + 1, ext);
}

}  // namespace

void ShowCommittedNames(std::vector<DirEntry>& entries) {
  const bool haveSnapshot = HasFile(entries, kSnapshotFile);
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    DirEntry& e = entries[i];
    if (!IsDirectoryAttr(e.Attr)) {
      const std::string name = CommittedName(e.Name, haveSnapshot);
      if (name.empty()) continue;
      if (name != e.Name) {
        e.Name = name;
        e.HostName = name;
      }
    }
    if (kept != i) std::swap(entries[kept], entries[i]);
    ++kept;
  }
  entries.resize(kept);
}

}  // namespace spw
