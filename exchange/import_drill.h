#pragma once
#include <string>

#include "browser/color_scheme.h"

namespace spw {

struct BrowserState;
struct ImportedDrive;

// The drill-down of a folder of an imported map (the tree screen's highlighted one,
// "C:" for the root): its entries as the export lists them, summed by extension and listed
// by name and size; nothing is deleted, browsed or run (Del and Enter on a file beep).
void DrillImported(BrowserState& state, const ImportedDrive& drive, const std::string& directory,
                   const DrillColors& colors);

}  // namespace spw
