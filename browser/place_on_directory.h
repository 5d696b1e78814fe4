#pragma once
#include <string>

#include "browser/view_state.h"

namespace spw {

class TreeRecords;

// The first placement after opening: the record whose Path is the noted directory (DOS
// names compare without regard to case; the directory is cut to the record's capacity)
// ends up highlighted. Not found: top 0, cursor row 1.
void PlaceOnDirectory(TreeRecords& records, const std::string& directory, ViewState& view);
// The same placement for a record found (-1: top 0, cursor row 1) in a tree of count records.
void PlaceOnRecord(int64_t found, int64_t count, ViewState& view);

}  // namespace spw
