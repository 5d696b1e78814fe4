#include "common/system.h"
#include "platform/dos/drive_system.h"
#include "tree/build_steps.h"
#include "tree/dir_summary.h"
#include "tree/tree_map_file.h"
#include "tree/tree_prefix.h"

namespace spw {
namespace {

// What the plain algorithm keeps per record beside the file: the host path (the walk, the
// recounts and the branch test use the full path, never the stored one, which is cut to
// 66 characters), the depth of the full path and the exact own size (the stored one is
// saturated to 32 bits), and whether the tree-map file lies in the directory.
struct RecordSide {
  std::vector<std::string> Host;
  std::vector<bool> HoldsTreeFile;
  std::vector<int> Depth;
  std::vector<uint64_t> Own;
};

class ReferenceScan {
 public:
  explicit ReferenceScan(BuildContext& ctx) : ctx_(ctx) {}

  void Run() {
    Root();
    Scan(0, ctx_.RootHost, true, std::string(1, ctx_.Tree.Drive()) + ":", 1);
    ctx_.Tree.RefreshCount();
    AlignTree(ctx_.Tree, side_.Depth, ctx_.Progress);
    ReopenTreeMap(ctx_);
    const int64_t dataRecord = BranchFields();
    ReopenTreeMap(ctx_);
    Recount(dataRecord);
    RootBranch();
  }

 private:
  void Append(const TreeRecord& rec, const std::string& host, int depth, uint64_t own) {
    ctx_.Progress.Found(rec.Name);
    ctx_.Progress.Tick();
    ctx_.Tree.WriteTreeRecord(static_cast<int64_t>(side_.Host.size()), rec);
    side_.Host.push_back(host);
    side_.HoldsTreeFile.push_back(false);
    side_.Depth.push_back(depth);
    side_.Own.push_back(own);
  }

  void Root() {
    const uint64_t own = DirOwnSize(ctx_.Sys.Drives, ctx_.RootHost, true);
    Append(RootRecord(ctx_.Tree.Drive(), own), ctx_.RootHost, 1, own);
  }

  // Scans the directory of record `record`.
  void Scan(size_t record, const std::string& host, bool isRoot, const std::string& dosDir, int childDepth) {
    std::vector<DirEntry> entries;
    ReadScanEntries(ctx_.Sys.Drives, host, isRoot, entries);
    for (const DirEntry& e : entries) {
      if (ctx_.TreeFile.Matches(e)) side_.HoldsTreeFile[record] = true;
      if (!IsSubdirectory(e)) continue;
      const std::string fullPath = dosDir + "\\" + e.Name;
      const std::string childHost = ChildHostPath(host, e);
      TreeRecord rec;
      rec.Path = fullPath.substr(0, kTreePathCapacity);
      rec.AttrChar = std::string(1, static_cast<char>(e.Attr));
      rec.Name = TreeName(ScanPrefix(childDepth), e.Name);
      const uint64_t own = DirOwnSize(ctx_.Sys.Drives, childHost, false);
      rec.OwnSize = static_cast<int64_t>(own);
      const size_t childRecord = side_.Host.size();
      Append(rec, childHost, childDepth, own);
      Scan(childRecord, childHost, false, fullPath, childDepth + 1);
    }
  }

  // InBranch on full host paths.
  bool InHostBranch(const std::string& a, const std::string& b) const {
    if (a == ctx_.RootHost || b == a) return true;
    if (b.size() <= a.size()) return false;
    const size_t at = b.find(a);
    return at != std::string::npos && at + a.size() < b.size() && b[at + a.size()] == '/';
  }

  void BranchTotal(int64_t n, int64_t& total, int64_t& count) {
    total = 0;
    count = 0;
    ctx_.Tree.Seek(n);
    TreeRecord rec;
    for (int64_t k = n; ctx_.Tree.ReadNext(rec); ++k) {
      if (!InHostBranch(side_.Host[static_cast<size_t>(n)], side_.Host[static_cast<size_t>(k)])) break;
      total += static_cast<int64_t>(side_.Own[static_cast<size_t>(k)]);
      ++count;
    }
  }

  int64_t BranchFields() {
    int64_t dataRecord = 0;
    TreeRecord rec;
    for (int64_t j = 0; j < ctx_.Tree.RecordCount(); ++j) {
      ctx_.Tree.ReadTreeRecord(j, rec);
      if (IsDataDirectory(rec.Path, ctx_.Tree.Drive(), side_.HoldsTreeFile[static_cast<size_t>(j)])) dataRecord = j;
      int64_t total = 0, count = 0;
      BranchTotal(j, total, count);
      rec.CumSizeText = BranchText(total, static_cast<int64_t>(side_.Own[static_cast<size_t>(j)]));
      rec.BranchDirCount = count;
      rec.FileCount = static_cast<int64_t>(DirFileCount(ctx_.Sys.Drives, side_.Host[static_cast<size_t>(j)], j == 0));
      ctx_.Tree.WriteTreeRecord(j, rec);
    }
    return dataRecord;
  }

  void Recount(int64_t j) {
    TreeRecord rec;
    ctx_.Tree.ReadTreeRecord(j, rec);
    const std::string& host = side_.Host[static_cast<size_t>(j)];
    side_.Own[static_cast<size_t>(j)] = DirOwnSize(ctx_.Sys.Drives, host, j == 0);
    rec.OwnSize = static_cast<int64_t>(side_.Own[static_cast<size_t>(j)]);
    rec.FileCount = static_cast<int64_t>(DirFileCount(ctx_.Sys.Drives, host, j == 0));
    ctx_.Tree.WriteTreeRecord(j, rec);
  }

  void RootBranch() {
    TreeRecord rec;
    ctx_.Tree.ReadTreeRecord(0, rec);
    int64_t total = 0, count = 0;
    BranchTotal(0, total, count);
    rec.CumSizeText = BranchText(total, static_cast<int64_t>(side_.Own[0]));
    rec.BranchDirCount = count;
    ctx_.Tree.WriteTreeRecord(0, rec);
  }

  BuildContext& ctx_;
  RecordSide side_;
};

}  // namespace

void ReferenceBuild(BuildContext& ctx) { ReferenceScan(ctx).Run(); }

}  // namespace spw
