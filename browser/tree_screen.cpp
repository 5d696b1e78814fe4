#include "browser/tree_screen.h"

#include "browser/scroll_bar.h"
#include "browser/status_line.h"
#include "browser/tree_records.h"
#include "browser/tree_row_text.h"
#include "common/screen_frame.h"
#include "platform/console/console.h"
#include "platform/dos/clock.h"

namespace spw {

using namespace tree_screen;

namespace {

constexpr const char* kTitle = "Spanwicke-Survey 3.2";
constexpr const char* kColumnTitles =
    "  Directory                   Size    Cum. Size  Files   % of Disk   Dirs  ";
constexpr int kTitleColumn = 30;
constexpr int kFrameLeft = 3, kFrameTop = 3, kFrameRight = 78, kFrameBottom = 23;
constexpr int kTitlesRow = 4, kRuleRow = 5, kDateColumn = 16;
constexpr int kRuleInner = 74;
constexpr int kShadowColumn = 79, kShadowRow = 24;
constexpr int kShadowFg = 7, kShadowBg = 0;
constexpr int kScrollFg = 0, kScrollBg = 7;
constexpr int kSearchFg = 15, kSearchBg = 7;
constexpr int kScreenColumns = 80;

void WriteText(Console& con, int col, int row, const std::string& text, int fg, int bg) {
  con.WriteAttrText(col, row, text, static_cast<int>(text.size()), fg, bg);
}

std::string TwoDigits(int v) {
  v = ((v % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

}  // namespace

void SelectListWindow(Console& con) { con.SetWindow(kListLeft, kListTop, kListRight, kListBottom); }

void DrawTreeScreenFrame(Console& con, const ColorScheme& scheme, char drive, const std::string& totalsLine) {
  con.SetWindow(1, 1, kScreenColumns, kStatusRow);
  for (int row = 1; row <= kStatusRow; ++row) {
    int width = row == kStatusRow ? kScreenColumns - 1 : kScreenColumns;
    WriteText(con, 1, row, std::string(static_cast<size_t>(width), kShadeChar), scheme.MainFg, scheme.MainBg);
  }
  WriteText(con, 2, 1, std::string(" Drive ") + drive + " ", scheme.TitleFg, scheme.TitleBg);
  WriteText(con, kTitleColumn, 1, kTitle, scheme.TitleFg, scheme.TitleBg);
  con.SetForeground(scheme.MainFg);
  con.SetBackground(scheme.MainBg);
  DoubleBox(con, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  WriteText(con, kFrameLeft, kTitlesRow, kColumnTitles, scheme.MainFg, scheme.MainBg);
  WriteText(con, kFrameLeft, kRuleRow, "\xC7" + std::string(kRuleInner, '-') + "\xB6", scheme.MainFg,
            scheme.MainBg);
  const std::string& line = totalsLine;
  int col = (kScreenColumns - static_cast<int>(line.size())) / 2 + 1;
  WriteText(con, col < 1 ? 1 : col, kFrameBottom, line, scheme.TitleFg, scheme.TitleBg);
}

std::string MapDateText(uint16_t dosDate) {
  DosDateTime t = UnpackDosDateTime(dosDate, 0);
  return "(AO " + TwoDigits(t.Month) + "/" + TwoDigits(t.Day) + "/" + TwoDigits(t.Year) + ") ";
}

void DrawMapDate(Console& con, const ColorScheme& scheme, uint16_t dosDate) {
  WriteText(con, kDateColumn, kTitlesRow, MapDateText(dosDate), scheme.MainFg, scheme.MainBg);
}

void DrawSizeMeasure(Console& con, const ColorScheme& scheme, std::optional<SizeMeasure> measure) {
  constexpr int kMeasureRight = 78;  // the last column before the title row's edge
  const std::string longest = " Sizes: " + SizeMeasureWords(SizeMeasure::Length) + " ";
  const int from = kMeasureRight - static_cast<int>(longest.size()) + 1;
  WriteText(con, from, 1, std::string(longest.size(), kShadeChar), scheme.MainFg, scheme.MainBg);
  if (!measure) return;
  const std::string text = " Sizes: " + SizeMeasureWords(*measure) + " ";
  WriteText(con, kMeasureRight - static_cast<int>(text.size()) + 1, 1, text, scheme.TitleFg, scheme.TitleBg);
}

void DrawScrollBar(Console& con, const ViewState& view, int64_t recordCount) {
  int thumb = ScrollThumbRow(view.TopIndex, view.CursorRow, recordCount);
  WriteText(con, kScrollColumn, kScrollUpRow, "\x1E", kScrollFg, kScrollBg);
  for (int r = kScrollTrackFirst; r <= kScrollTrackLast; ++r)
    WriteText(con, kScrollColumn, r, r == thumb ? "\xFE" : "\xB2", kScrollFg, kScrollBg);
  WriteText(con, kScrollColumn, kScrollDownRow, "\x1F", kScrollFg, kScrollBg);
}

void DrawShadow(Console& con) {
  for (int row = kTitlesRow; row <= kFrameBottom; ++row) con.PaintAttributes(kShadowColumn, row, 1, kShadowFg, kShadowBg);
  con.PaintAttributes(kListLeft, kShadowRow, kShadowColumn - kListLeft + 1, kShadowFg, kShadowBg);
}

void ClearListArea(Console& con, const ColorScheme& scheme) {
  SelectListWindow(con);
  con.SetForeground(scheme.MainFg);
  con.SetBackground(scheme.MainBg);
  con.ClearWindow();
}

void DrawStatusLine(Console& con, const ColorScheme& scheme, std::string& searchText) {
  searchText.clear();
  con.SetWindow(1, 1, kScreenColumns, kStatusRow);
  WriteText(con, 1, kStatusRow, kStatusLineText, scheme.StatusFg, scheme.StatusBg);
  con.PaintAttributes(1, kStatusRow, kScreenColumns, scheme.StatusFg, scheme.StatusBg);
  SelectListWindow(con);
}

void ShowSearchLine(Console& con, const ColorScheme& scheme, const std::string& searchText) {
  std::string line = "Seeking " + searchText;
  line.resize(kScreenColumns, ' ');
  WriteText(con, 1, kStatusRow, line, scheme.MainFg, scheme.MainBg);
  con.PaintAttributes(1, kStatusRow, kSearchPaintWidth, kSearchFg, kSearchBg);
}

void PaintHighlight(Console& con, const ColorScheme& scheme, int64_t cursorRow) {
  if (cursorRow < 1 || cursorRow > kListRows) return;
  con.PaintAttributes(kBarLeft, static_cast<int>(cursorRow) + kListTop - 1, kBarWidth, scheme.TitleFg, scheme.TitleBg);
}

void RemoveHighlight(Console& con, const ColorScheme& scheme, int64_t cursorRow) {
  if (cursorRow < 1 || cursorRow > kListRows) return;
  con.PaintAttributes(kBarLeft, static_cast<int>(cursorRow) + kListTop - 1, kBarWidth, scheme.MainFg, scheme.MainBg);
}

void DrawTreeRows(Console& con, const ColorScheme& scheme, TreeRecords& records, const ViewState& view,
                  int64_t diskSize) {
  con.HidePointer();
  const int64_t count = records.Count();
  DrawScrollBar(con, view, count);
  SelectListWindow(con);
  if (view.TopIndex != view.PrevTopIndex) {
    TreeRecord rec;
    DirectoryFacts facts;
    const int width = kListRight - kListLeft + 1;
    for (int64_t row = 1; row <= kListRows && view.TopIndex + row - 1 < count; ++row) {
      records.Read(view.TopIndex + row - 1, rec, facts);
      // Rows fill the whole list area, so a redraw also takes away an arrow or the end of a
      // longer row written before, and never run past it.
      std::string text = TreeRowText(rec, facts, diskSize, static_cast<size_t>(width));
      text.resize(static_cast<size_t>(width), ' ');
      WriteText(con, kListLeft, static_cast<int>(row) + kListTop - 1, text, scheme.MainFg, scheme.MainBg);
      if (row == view.CursorRow) PaintHighlight(con, scheme, row);
    }
  }
  PaintHighlight(con, scheme, view.CursorRow);
  // Without an arrow the cell keeps what its row wrote there: a blank, or the end of a row
  // that a long cumulative size pushed into the arrow column (the root's directory count
  // on a large drive), which a blank would cut. Whether an arrow shows changes only with
  // the list top, and then the rows are written anew.
  if (view.TopIndex > 0) WriteText(con, kArrowColumn, kListTop, "\x18", scheme.MainFg, scheme.MainBg);
  if (view.TopIndex + kListRows < count)
    WriteText(con, kArrowColumn, kListBottom, "\x19", scheme.MainFg, scheme.MainBg);
  con.ShowPointer();
}

}  // namespace spw
