#include "browser/help_screen.h"

#include <vector>

#include "platform/console/console.h"
#include "textui/idle_wait.h"
#include "textui/mouse_input.h"
#include "textui/saved_text_screen.h"
#include "textui/screen_frame.h"
#include "textui/screen_services.h"

namespace spw {

namespace {

constexpr int kFrameLeft = 4, kFrameTop = 2, kFrameRight = 76, kFrameBottom = 21;
constexpr int kHelpFg = 14, kHelpBg = 4;
constexpr int kWordFg = 13;
constexpr const char* kLeaveText = "Hit any key / mouse button to leave HELP";

}  // namespace

const std::array<std::string, kHelpLines>& HelpLines() {
  static const std::array<std::string, kHelpLines> lines = {
      " Movement through Directory Map:                                 ",
      "    -  Use Up & Dn Arrows, PgUp, PgDn, Home, End",
      "    -  Use Mouse and Click on Scroll Bars or Directory",
      "    -  Type first letters of directory name to fast track it.",
      "",
      " Pie Charts & Bar Graphs (EGA or VGA required!",
      "    -  F3 Shows \"Top 15\" largest directories",
      "    -  F4 Shows First Level directories (includes subdirectories).",
      "    -  F5 Shows Hilited directory (Branch) and all subdirectories.",
      "",
      " Other Keys",
      "    -  F2 Change to another Disk Drive.",
      "    -  Enter: Drill Down: See File Summary Windows by Extension",
      "    -  F7 Regenerate the Tree Map - Makes all Statistics Current!",
      "    -  Space Bar: Change to Hilited Directory and exit to DOS.",
      "    -  F8 or * : Print the Tree Structure   F9: Top Growers",
      "    -  Shift+F2: Run KLN   Shift+F4: Run SPWTRK   F6: Growth",
      "    -  DEL Deletes highlighted file (only from FILES WINDOW)",
  };
  return lines;
}

const std::vector<HelpWord>& HelpWords() {
  static const std::vector<HelpWord> words = {
      {1, "Movement"}, {6, "Pie Charts"}, {6, "Bar Graphs"}, {7, "F3"},        {8, "F4"},
      {9, "F5"},       {12, "F2"},        {13, "Enter"},     {14, "F7"},       {15, "Space Bar"},
      {16, "F8"},      {16, "*"},         {16, "F9"},         {17, "Shift+F2"},  {17, "Shift+F4"}, {17, "F6"}, {18, "DEL"},
  };
  return words;
}

void HelpScreen(Console& con, const ServiceColors& services, const ColorScheme& scheme) {
  PointerCell cell;
  if ((PollButtons(con, cell) & kLeftBit) != 0) WaitForRelease(con, kLeftButton);
  SavedTextScreen saved;
  saved.Save(con.Screen());
  BottomLine(con.Screen(), services, kLeaveText);
  con.Screen().HideCursor();

  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kScreenRows);
  con.Screen().SetForeground(kHelpFg);
  con.Screen().SetBackground(kHelpBg);
  SingleBox(con.Screen(), kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  con.Screen().SetWindow(kFrameLeft + 1, kFrameTop + 1, kFrameRight - 1, kFrameBottom - 1);
  con.Screen().ClearWindow();
  const int width = kFrameRight - kFrameLeft - 1;
  for (int i = 0; i < kHelpLines; ++i) {
    const std::string& line = HelpLines()[static_cast<size_t>(i)];
    con.Screen().WriteAttrText(kFrameLeft + 1, kFrameTop + 1 + i, line, std::min(width, static_cast<int>(line.size())), kHelpFg,
                      kHelpBg);
  }
  for (const HelpWord& w : HelpWords()) {
    size_t at = HelpLines()[static_cast<size_t>(w.Line - 1)].find(w.Text);
    if (at == std::string::npos) continue;
    con.Screen().PaintAttributes(kFrameLeft + 1 + static_cast<int>(at), kFrameTop + w.Line, static_cast<int>(w.Text.size()),
                        kWordFg, kHelpBg);
  }

  ClearReleases(con, kLeftButton);
  ClearReleases(con, kRightButton);
  for (;;) {
    if (con.Keys().KeyWaiting()) {
      uint8_t ch = con.Keys().ReadKeyChar();
      if (ch == 0 && con.Keys().KeyWaiting()) con.Keys().ReadKeyChar();
      break;
    }
    if (ReleasedSince(con, kLeftButton, cell) || ReleasedSince(con, kRightButton, cell)) break;
    WaitForUser(con);
  }
  con.Screen().SetWindow(1, 1, con.Screen().Columns(), kScreenRows);
  saved.Restore(con.Screen());
  con.Screen().SetForeground(scheme.MainFg);
  con.Screen().SetBackground(scheme.MainBg);
  con.Mouse().ShowPointer();
}

}  // namespace spw
