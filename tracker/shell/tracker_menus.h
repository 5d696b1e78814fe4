#pragma once
#include <memory>

#include "platform/tv/geometry.h"

namespace spw::tv {
class MenuBar;
class StatusLine;
}  // namespace spw::tv

namespace spw {

// The tracker's menu bar (Misc, File, Windows, Graphs, KLN, SPWK) and status line.
std::unique_ptr<tv::MenuBar> MakeTrackerMenuBar(const tv::Rect& bounds);
std::unique_ptr<tv::StatusLine> MakeTrackerStatusLine(const tv::Rect& bounds);

}  // namespace spw
