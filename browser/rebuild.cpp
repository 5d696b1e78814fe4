#include "browser/rebuild.h"

#include "browser/browser_state.h"
#include "browser/fatal_screen.h"
#include "browser/open_step.h"
#include "browser/tree_screen.h"
#include "tree/tree_builder.h"

namespace spw {

void RebuildTree(BrowserState& s) {
  const BuildOptions options;
  TitleScreenProgress screen = TitleScreenFor(s, options);
  BuildTreeMap(s.Sys, s.Tree.File, FatalContextFor(s), options, screen);
  s.Browse.View.VisibleRows = VisibleRowsFor(s.Tree.Records.Count());
  ResetView(s.Browse.View);
  DrawMapDateOf(s);
  DrawStatusLine(s.Sys.Con, s.Colors, s.Browse.SearchText);
  ClearListArea(s.Sys.Con, s.Colors);
}

}  // namespace spw
