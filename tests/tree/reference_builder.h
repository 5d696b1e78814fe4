#pragma once
#include "tree/build_options.h"

namespace spw {

// The plain algorithm the fast build is compared with: recursive scan with three
// enumerations per directory, the aligning passes over the file, and branch totals by
// re-reading the file.
void ReferenceBuild(BuildContext& ctx);

// The two ways of building the tests compare, and the walk of each.
enum class BuildMethod { Fast, Reference };
inline BuildWalk WalkOf(BuildMethod method) { return method == BuildMethod::Reference ? ReferenceBuild : nullptr; }

}  // namespace spw
