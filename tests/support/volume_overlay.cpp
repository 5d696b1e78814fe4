#include "tests/support/volume_overlay.h"

#include <algorithm>

#include "platform/dos/dir_search.h"

namespace spw {

DosError VolumeOverlay::Read(const DriveSystem& drives, const DirHandle* dir, const std::string& hostDir,
                        DirKind kind, const std::string& pattern, uint8_t mask,
                        std::vector<DirEntry>& out) const {
  if (auto failing = FailingDirs.find(hostDir); failing != FailingDirs.end()) {
    out.clear();
    return failing->second;
  }
  // Every entry first: an override may make one hidden or a directory.
  const int err = dir ? ReadDiskDirectory(drives, *dir, hostDir, kind, "*.*", kAttrEveryEntry, out)
                      : ReadDiskDirectory(drives, hostDir, kind, "*.*", kAttrEveryEntry, out);
  if (err != 0) return err;
  const std::string prefix = hostDir == "/" ? "/" : hostDir + "/";
  for (DirEntry& e : out) {
    if (e.HostName.empty()) continue;  // "." and ".."
    auto it = Overrides.find(prefix + e.HostName);
    if (it == Overrides.end()) continue;
    const EntryOverride& over = it->second;
    if (over.Attr) e.Attr = *over.Attr;
    if (over.Size) e.Size = e.Allocated = *over.Size;  // a given size stands for both measures
    if (over.Date) e.Date = *over.Date;
    if (over.Time) e.Time = *over.Time;
  }
  if (auto extras = Extras.find(hostDir); extras != Extras.end()) {
    const auto afterDots = std::find_if(out.begin(), out.end(), [](const DirEntry& e) { return !IsDotName(e.Name); });
    std::vector<DirEntry> added;
    for (const ExtraEntry& x : extras->second) added.push_back(DirEntry{x.Name, "", x.Attr, x.Size, x.Date, x.Time, 0, x.Size, 1});
    out.insert(afterDots, added.begin(), added.end());
  }
  std::erase_if(out, [&](const DirEntry& e) { return !MaskAllows(mask, e.Attr) || !MatchesPattern(pattern, e.Name); });
  return 0;
}

std::optional<uint8_t> VolumeOverlay::AttributeOf(const std::string& hostPath) const {
  auto it = Overrides.find(hostPath);
  return it != Overrides.end() ? it->second.Attr : std::nullopt;
}

}  // namespace spw
