#include "tree/directory_facts.h"

#include <algorithm>

#include "platform/dos/drive_system.h"
#include "tree/tree_map_file.h"
#include "tree/tree_prefix.h"

namespace spw {
namespace {

// The branch total the record's text shows: blank means the own size.
int64_t BranchTotalOfText(const std::string& text, int64_t ownSize) {
  int64_t total = 0;
  bool digits = false;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    total = total * 10 + (c - '0');
    digits = true;
  }
  return digits ? total : ownSize;
}

std::string HostPathOfDos(const std::string& dosPath) {
  std::string host;
  size_t at = 3;
  while (at < dosPath.size()) {
    size_t end = dosPath.find('\\', at);
    if (end == std::string::npos) end = dosPath.size();
    if (!host.empty()) host += '/';
    host += HostNameFromDos(dosPath.substr(at, end - at));
    at = end + 1;
  }
  return host;
}

}  // namespace

std::string RecordPrefix(const TreeRecord& rec, int64_t depth) {
  const size_t length = std::min(static_cast<size_t>(2 * depth), rec.Name.size());
  return rec.Name.substr(0, length);
}

DirectoryFacts FactsOfRecord(const TreeRecord& rec) {
  DirectoryFacts f;
  f.OwnSize = rec.OwnSize;
  f.BranchTotal = BranchTotalOfText(rec.CumSizeText, rec.OwnSize);
  f.FileCount = rec.FileCount;
  f.BranchDirCount = rec.BranchDirCount;
  f.DosPath = rec.Path;
  const bool root = rec.Path.size() <= 3;
  f.Depth = root ? 0 : PathDepth(rec.Path);
  f.Name = root ? rec.Name : rec.Name.substr(RecordPrefix(rec, f.Depth).size());
  f.HostPath = root ? std::string() : HostPathOfDos(rec.Path);
  const size_t tee = static_cast<size_t>(2 * f.Depth - 2);
  f.LaterSibling = !root && tee < rec.Name.size() && rec.Name[tee] == kLineTee;
  return f;
}

}  // namespace spw
