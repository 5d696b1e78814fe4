#include "browser/rebuild.h"

#include "browser/map_in_memory.h"
#include "platform/dos/drive_system.h"

#include "browser/browser_state.h"
#include "browser/growth_view.h"
#include "browser/open_step.h"
#include "browser/tree_screen.h"
#include "platform/console/console.h"
#include "textui/prompt_box.h"
#include "tree/tree_builder.h"

namespace spw {

namespace {

constexpr BoxGeometry kReadOnlyBox{16, 5, 65, 12};
constexpr BoxColors kReadOnlyColors{15, 4, 0, 2, 14};

}  // namespace

void RebuildTree(BrowserState& s) {
  if (s.Tree.File.ReadOnly()) {
    PromptBox(s.Sys.Con, "The Tree File can be read but not written:", "it cannot be regenerated here.",
              "Regen it as a user with write access.", kReadOnlyBox, kReadOnlyColors);
    return;
  }
  LeaveGrowthView(s);  // the previous map is the one this build replaces
  BuildOptions options;
  options.Measure = SizeMeasureFromEnvironment(s.Sys.Env);
  TitleScreenProgress screen = TitleScreenFor(s);
  s.Tree.Facts.Detach();
  const std::string notice = WriteMapOrKeepInMemory(s.Sys, s.Tree.Drive, [&] {
    if (s.Sys.Drives.DataInMemory(s.Tree.Drive)) s.Tree.File.SetName(DataDirTreeMapName(s.Tree.Drive));
    BuildTreeMap(s.Sys, s.Tree.File, options, screen);
  });
  if (!notice.empty() || !s.Sys.Drives.DataInMemory(s.Tree.Drive)) s.Tree.NotSaved = notice;
  s.Tree.Facts.Attach();
  s.Browse.View.VisibleRows = VisibleRowsFor(s.Tree.Records.Count());
  ResetView(s.Browse.View);
  DrawMapDateOf(s);
  DrawStatusLine(s.Sys.Con.Screen(), s.Colors, s.Browse.SearchText);
  ClearListArea(s.Sys.Con.Screen(), s.Colors);
}

}  // namespace spw
