#include "platform/tv/desktop.h"

#include "platform/tv/commands.h"
#include "platform/tv/tiling.h"

namespace spw::tv {
namespace {
constexpr uint8_t kBackgroundPalette[] = {1};
}

Background::Background(const Rect& bounds, uint8_t pattern) : View(bounds), pattern_(pattern) {
  GrowMode = gf::kGrowHiX | gf::kGrowHiY;
}

void Background::Draw(Canvas& c) {
  const uint8_t attr = MapColor(1);
  for (int y = 0; y < Size().Y; ++y) c.WriteChar(0, y, pattern_, attr, Size().X);
}

Palette Background::GetPalette() const { return kBackgroundPalette; }

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  GrowMode = gf::kGrowHiX | gf::kGrowHiY;
  background_ = Add<Background>(GetExtent());
}

std::vector<View*> Desktop::Tileable() const {
  std::vector<View*> out;
  for (View* v : Children())
    if (v->GetState(sf::kVisible) && (v->Options & of::kTileable)) out.push_back(v);
  return out;
}

void Desktop::Tile(const Rect& area) {
  const std::vector<View*> views = Tileable();
  const std::vector<Rect> rects = TileRects(area, static_cast<int>(views.size()));
  for (size_t i = 0; i < views.size(); ++i) views[i]->Locate(rects[i]);
}

void Desktop::Cascade(const Rect& area) {
  const std::vector<View*> views = Tileable();
  const std::vector<Rect> rects = CascadeRects(area, static_cast<int>(views.size()));
  for (size_t i = 0; i < views.size(); ++i) views[i]->Locate(rects[i]);
}

void Desktop::HandleEvent(Event& e) {
  Group::HandleEvent(e);
  if (e.What != ev::kCommand) return;
  if (e.Message.Command == cm::kNext) {
    // The window at the back comes to the front.
    for (auto it = Children().rbegin(); it != Children().rend(); ++it) {
      View* v = *it;
      if (v != Current() && v->GetState(sf::kVisible) && (v->Options & of::kSelectable)) {
        v->Select();
        break;
      }
    }
    ClearEvent(e);
  } else if (e.Message.Command == cm::kPrev) {
    // The front window goes behind the others.
    if (View* front = Current(); front && front != background_) {
      PutInFrontOf(front, background_);
      if (View* next = FirstThat([](View* v) { return v->GetState(sf::kVisible) && (v->Options & of::kSelectable); }))
        next->Select();
    }
    ClearEvent(e);
  }
}

}  // namespace spw::tv
