#include "textui/saved_text_screen.h"

#include "platform/console/text_screen.h"
#include "textui/screen_services.h"

namespace spw {

// A terminal shows no snow, so the whole screen is copied in one move.
void SavedTextScreen::Save(const TextScreen& screen) { screen.SaveRegion(1, 1, screen.Columns(), kScreenRows, cells_); }

void SavedTextScreen::Restore(TextScreen& screen) const {
  screen.RestoreRegion(1, 1, screen.Columns(), kScreenRows, cells_);
}

}  // namespace spw
