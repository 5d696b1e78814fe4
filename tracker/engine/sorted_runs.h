#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tracker/engine/engine_context.h"
#include "tracker/engine/sort_chunk.h"

namespace spw {

class CompanionWriter;
class DosFile;
class RecordWriter;

// One sorted run in a run file: its records from FirstRecord on and, with paths, its
// entries from EntryOffset on in the run file's companion.
struct SortRun {
  uint64_t FirstRecord = 0;
  uint64_t Records = 0;
  uint64_t EntryOffset = 0;
  uint64_t EntryBytes = 0;
};

// The snapshot sort that stays linear: records (with their paths and exact sizes, when
// the snapshot carries them) gather in one chunk of memory; a full chunk is sorted and
// written as a run to the run file (and its companion); at the end every run is merged
// once, k ways, into the sorted snapshot. What fits in one chunk goes from memory straight
// to the snapshot. Memory stays within the chunk's budget, the merge's buffers included.
class SortedRuns {
 public:
  // Runs go to runPath; a merge of more runs than one pass takes uses sparePath between
  // passes. The chunk: at most maxRecords records in budgetBytes (see SortChunk).
  SortedRuns(EngineContext& ctx, std::string runPath, std::string sparePath, size_t maxRecords, size_t budgetBytes,
             bool withPaths);
  ~SortedRuns();
  SortedRuns(const SortedRuns&) = delete;
  SortedRuns& operator=(const SortedRuns&) = delete;

  bool WithPaths() const { return chunk_.WithPaths(); }
  // Adds one record (path and size only with paths); a full chunk is written as a run
  // first.
  void Add(const SnapshotRecord& r, std::string_view path, uint64_t size);
  // The chunk, for a reader that fills it itself; SpillChunk once it is full.
  SortChunk& Chunk() { return chunk_; }
  // Sorts the chunk, writes it as a run and empties it.
  void SpillChunk();
  // Records added so far (with Add).
  uint64_t Records() const { return records_; }
  // True while no run has been written: Finish sorts in memory and writes once.
  bool AllInMemory() const { return runs_.empty(); }

  // Writes every record in order into the snapshot file outPath (with its companion when
  // the records carry paths); written is called after each record written, with the count
  // so far. Of two equal records the later-added run's comes first.
  void Finish(const std::string& outPath, const std::function<void(uint64_t written)>& written);

 private:
  void OpenRunFile();
  void CloseRunFile();

  EngineContext& ctx_;
  std::string runPath_, sparePath_;
  size_t budget_;
  SortChunk chunk_;
  uint64_t records_ = 0;
  std::vector<SortRun> runs_;
  std::unique_ptr<DosFile> runRecords_, runEntries_;
  std::unique_ptr<RecordWriter> recordWriter_;
  std::unique_ptr<CompanionWriter> entryWriter_;
  uint64_t runFileRecords_ = 0;
};

}  // namespace spw
