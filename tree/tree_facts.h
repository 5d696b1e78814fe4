#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_file.h"
#include "tree/companion_format.h"
#include "tree/directory_facts.h"
#include "tree/tree_record.h"

namespace spw {

struct System;
class TreeMapFile;

// The one way the readers of a tree-map see its directories: record n with its facts. The
// facts are exact when the companion file beside the tree-map belongs to it (same record
// count, the stamp of the tree-map's bytes, an intact body); a missing, stale, truncated
// or damaged companion gives the record's own fields instead, and never an error.
class TreeFacts {
 public:
  TreeFacts(System& sys, TreeMapFile& tree) : sys_(sys), tree_(tree) {}

  // Looks for the companion of the tree-map file (open, its record count known) and
  // takes it when it matches. Called after every open and rebuild. A map whose build was
  // stopped between its two renames has its companion under the work name: it is moved
  // into place first.
  void Attach();
  void Detach();
  bool Exact() const { return exact_; }
  // What the map's sizes measure, as its companion says; unknown without one.
  std::optional<SizeMeasure> Measure() const {
    if (!exact_) return std::nullopt;
    return header_.Measure();
  }
  int64_t Count() const;
  // Reads record n (0 <= n < Count()); read failures of the record end the program as the
  // tree-map file does, those of the companion only lose the exact facts.
  void Read(int64_t n, TreeRecord& rec, DirectoryFacts& facts);

 private:
  bool AttachFile(const std::string& name);
  bool Matches();
  bool ReadEntry(int64_t n, CompanionEntry& entry);
  bool ReadText(uint64_t offset, uint32_t length, std::string& text);
  void Exactly(const CompanionEntry& entry, DirectoryFacts& facts);

  System& sys_;
  TreeMapFile& tree_;
  DosFile file_;
  CompanionHeader header_;
  bool exact_ = false;
  std::vector<uint8_t> buffer_;  // entries read ahead, from bufferFirst_ on
  int64_t bufferFirst_ = 0;
  int64_t bufferCount_ = 0;
  std::vector<uint8_t> textBuffer_;  // the string area read ahead, from textFirst_ on
  uint64_t textFirst_ = 0;
};

}  // namespace spw
