#pragma once

namespace spw {

struct BrowserState;

// Regenerates the tree-map of the shown drive (F7) and shows the new tree from its top. A
// map opened for reading only is not regenerated: a box says why.
void RebuildTree(BrowserState& state);

}  // namespace spw
