#include "drill/extension_window.h"

#include <algorithm>

#include "drill/drill_session.h"
#include "drill/file_window.h"
#include "drill/standby_notice.h"
#include "drill/waiting_key.h"
#include "drill/walk_directory.h"
#include "drill/window_place.h"
#include "platform/console/console.h"
#include "textui/screen_frame.h"
#include "textui/screen_services.h"

namespace spw {

namespace {

constexpr DrillWindowPlace kPlace{" Ext.  Count    Size", 9, 55, 21, 10, 54, 76, 0};
constexpr int kCommandCol = 18;
const char* const kCommands = "F3=Sort by EXT   F4=Sort by Count  F5=Sort by Size";

std::string StatusText() { return " ESC=Exit EXTENSION Window    Use: \x18 \x19 PgUp PgDn Home End \x11\xD9"; }

ExtensionSortKey SortKeyOf(KeyCode code) {
  if (code == kKeyF4) return ExtensionSortKey::Count;
  if (code == kKeyF5) return ExtensionSortKey::Size;
  return ExtensionSortKey::Extension;
}

int VisibleRows(const DrillSession& s) { return VisibleRows(kPlace, s.Extensions.Count()); }

PickListLayout Layout(const DrillSession& s) { return LayoutOf(kPlace, VisibleRows(s), s.Colors); }

void BlankListArea(DrillSession& s) { BlankListArea(s.Sys.Con.Screen(), kPlace, VisibleRows(s)); }

}  // namespace

void SortExtensionsOf(DrillSession& s, ExtensionSortKey kind) {
  StandbyNotice(s.Sys.Con.Screen());
  s.Extensions.Sort(kind);
  BottomLine(s.Sys.Con.Screen(), s.Services, StatusText());
}

void RunExtensionWindow(DrillSession& s) {
  Console& con = s.Sys.Con;
  con.Mouse().HidePointer();
  BottomLine(con.Screen(), s.Services, StatusText());
  WriteHighlighted(con.Screen(), s.Services, kCommandCol, kPickListCommandRow, kCommands);
  ListPosition pos;
  for (;;) {
    const KeyCode code = PickList(con, s.Keys, Layout(s), s.ExtensionLines, pos);
    const int selected = pos.Selected();
    if (code == kKeyF3 || code == kKeyF4 || code == kKeyF5) {
      SortExtensionsOf(s, SortKeyOf(code));
      if (selected > 0) {
        s.ExtensionLines = ExtensionLines(s.Extensions);
        BlankListArea(s);
      }
    } else if (code == kKeyEnter && selected >= 1 && selected <= s.Extensions.Count()) {
      OpenFileList(s, s.Extensions.Slot(selected).Key);
      BottomLine(con.Screen(), s.Services, StatusText());
      if (s.Deleted || s.Run) break;
    } else if (code == kKeyEsc) {
      break;
    }
  }
  DropWaitingKey(con);
  s.TreeScreen.Restore(con.Screen());
  con.Mouse().ShowPointer();
}

}  // namespace spw
