#include "tests/support/twenty_four_rows.h"

#include "platform/console/row_fold.h"
#include "platform/console/text_screen.h"
#include "platform/dos/code_page.h"
#include "tests/support/attr_hex.h"

namespace spw::test {

std::string ShownOnTwentyFourRows(const TextScreen& screen) {
  const int folded = RowToLeaveOut(screen.Frame(), 0);
  std::string text, attrs;
  for (int row = 1; row <= screen.Rows(); ++row) {
    if (row == folded) continue;
    text += Utf8From437(screen.RowText(row)) + "\n";
    for (int col = 1; col <= screen.Columns(); ++col) {
      AppendAttrHex(attrs, screen.CellAt(col, row).Attr);
    }
    attrs += "\n";
  }
  return text + attrs;
}

}  // namespace spw::test
