#include "browser/place_on_directory.h"

#include "common/short_text.h"
#include "common/text_format.h"
#include "tree/tree_records.h"

namespace spw {

void PlaceOnDirectory(TreeRecords& records, const std::string& directory, ViewState& view) {
  if (directory.empty()) return;
  // A record without its full path holds it cut to the field.
  const std::string whole = UpperText437(directory);
  const std::string cut = UpperText437(CutText(directory, kTreePathCapacity));
  const int64_t count = records.Count();
  TreeRecord rec;
  DirectoryFacts facts;
  int64_t found = -1;
  for (int64_t i = 0; i < count; ++i) {
    records.Read(i, rec, facts);
    if (UpperText437(facts.DosPath) == (facts.Exact ? whole : cut)) {
      found = i;
      break;
    }
  }
  PlaceOnRecord(found, count, view);
}

void PlaceOnRecord(int64_t found, int64_t count, ViewState& view) {
  if (found < 0) {
    view.TopIndex = 0;
    view.CursorRow = 1;
  } else if (found < kListRows) {
    view.TopIndex = 0;
    view.CursorRow = found + 1;
  } else if (found > count - kListRows) {
    view.TopIndex = count - kListRows;
    view.CursorRow = found - view.TopIndex + 1;
  } else {
    view.TopIndex = found - 5;
    view.CursorRow = 6;
  }
}

}  // namespace spw
