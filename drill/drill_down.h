#pragma once
#include <string>

#include "browser/color_scheme.h"

namespace spw {

struct BrowserState;
struct DrillSession;

// The drill-down of the directory the tree screen hands over ("C:" for a root): its
// entries summed by extension in the extension window, their files in the file window.
// True when a program was chosen to be run; program is then its host name. The tree
// screen is put back as it was.
bool DrillDown(BrowserState& state, const std::string& directory, const DrillColors& colors, std::string& program);

// The same on a session whose directory is set: gathers, sorts and runs the windows.
void RunDrillDown(DrillSession& s);

}  // namespace spw
