#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tree/directory_facts.h"

namespace spw {

struct System;

// What the previous map (SPW32.PRE, kept by the build that replaced it) says of one directory.
struct PreviousFigures {
  int64_t Own = 0;
  int64_t Branch = 0;
  int64_t Files = 0;
  std::string DosPath;  // as the previous map names it
};

// The previous map's directories, matched with those of the current map by their full host
// paths when both maps have their companions, else by their DOS paths.
class PreviousMap {
 public:
  // Reads the previous map beside the tree-map of that name (and its companion when it
  // matches); false, and empty, when there is none or it cannot be read.
  bool Load(System& sys, const std::string& treeMapName);
  void Clear();
  bool Loaded() const { return loaded_; }
  uint16_t DosDate() const { return dosDate_; }
  // The directory of the previous map that matches a directory of the current one; null
  // for a new directory.
  const PreviousFigures* Find(const DirectoryFacts& current) const;
  // Its number in the previous map (for a caller that marks the ones matched), or -1.
  int64_t IndexOf(const DirectoryFacts& current) const;
  const std::vector<PreviousFigures>& Directories() const { return dirs_; }

 private:
  std::vector<PreviousFigures> dirs_;
  std::unordered_map<std::string, int64_t> byHost_;
  mutable std::unordered_map<std::string, int64_t> byDos_;
  bool loaded_ = false;
  uint16_t dosDate_ = 0;
};


}  // namespace spw
