#include "browser/navigation.h"

namespace spw {

void ApplyNavigation(NavigationKey key, int64_t recordCount, ViewState& view) {
  switch (key) {
    case NavigationKey::Home:
      view.TopIndex = 0;
      view.CursorRow = 1;
      break;
    case NavigationKey::End:
      view.TopIndex = recordCount - kListRows;
      view.CursorRow = view.VisibleRows;
      break;
    case NavigationKey::Up: --view.CursorRow; break;
    case NavigationKey::Down: ++view.CursorRow; break;
    case NavigationKey::PgUp: view.TopIndex -= kListRows; break;
    case NavigationKey::PgDn: view.TopIndex += kListRows; break;
  }
}

void ClampView(int64_t recordCount, ViewState& view) {
  if (view.CursorRow < 1) {
    view.CursorRow = 1;
    --view.TopIndex;
  }
  if (view.CursorRow > kListRows) {
    view.CursorRow = kListRows;
    ++view.TopIndex;
  }
  if (view.CursorRow > recordCount) view.CursorRow = recordCount;
  if (view.TopIndex > recordCount - kListRows) view.TopIndex = recordCount - kListRows;
  if (view.TopIndex < 0) view.TopIndex = 0;
}

}  // namespace spw
