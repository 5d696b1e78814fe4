#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spw {

struct BrowserState;
class PreviousMap;
class TreeRecords;

// One line of the top growers: a directory of the current map whose branch grew since the
// previous map (Record its number), or one the previous map had and the current lacks
// (Record -1, Change its lost branch, negative).
struct Grower {
  int64_t Record = -1;
  int64_t Change = 0;
  std::string Path;  // the full DOS path
};

inline constexpr size_t kMostGrowers = 900;  // the pick list holds 1,000 lines
inline constexpr size_t kMostRemoved = 100;

// The directories whose branch grew most, largest first (a new directory with its whole
// branch; equal growth in tree order), at most kMostGrowers, then the removed ones, the
// largest loss first, at most kMostRemoved.
std::vector<Grower> TopGrowers(TreeRecords& records, const PreviousMap& previous);

// A line of the list: the change signed in 15 columns, two blanks, the path; a removed
// directory's ends in " (removed)".
std::string GrowerLine(const Grower& grower);

// F9 on the tree screen: the top growers in a pick list; Enter places the tree screen on the
// chosen directory (a removed one beeps), Esc goes back. Without a previous map it says so.
void ShowTopGrowers(BrowserState& s);

}  // namespace spw
