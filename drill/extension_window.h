#pragma once

#include "drill/extension_table.h"

namespace spw {

struct DrillSession;

// Sorts the extension table (Standby shown meanwhile) and writes the window's status line.
void SortExtensionsOf(DrillSession& s, ExtensionSortKey kind);
// The extension window and its loop until Esc, a deletion or a program chosen to be run;
// the tree screen is put back as it was.
void RunExtensionWindow(DrillSession& s);

}  // namespace spw
