#pragma once

namespace spw {

enum class BuildMethod {
  Fast,       // one enumeration per directory, parallel walk, totals from a per-directory array
  Reference,  // the plain algorithm: recursive scan, aligning passes and branch re-reading over the file
};

struct BuildOptions {
  BuildMethod Method = BuildMethod::Fast;
  int Threads = 0;            // walk threads for the fast method; 0 = one per processor
};

}  // namespace spw
