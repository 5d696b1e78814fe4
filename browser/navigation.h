#pragma once
#include <cstdint>

#include "browser/view_state.h"

namespace spw {

enum class NavigationKey { Home, End, Up, Down, PgUp, PgDn };

// The move of one navigation key (before clamping).
void ApplyNavigation(NavigationKey key, int64_t recordCount, ViewState& view);

// Brings the view back into range after an action: a cursor above row 1 or below row 17
// scrolls by one; the cursor stays on a record; the top stays within 0 .. count - 17.
void ClampView(int64_t recordCount, ViewState& view);

}  // namespace spw
