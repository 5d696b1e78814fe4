#pragma once

namespace spw {

// The title colours of the browser's colour scheme (TitleFg on TitleBg): the title screen
// writes its "Hit any key" line in them. The defaults are those of scheme 1.
struct TitleColors {
  int Fg = 1;
  int Bg = 3;
};

enum class BuildMethod {
  Fast,       // one enumeration per directory, parallel walk, totals from a per-directory array
  Reference,  // the plain algorithm: recursive scan, aligning passes and branch re-reading over the file
};

struct BuildOptions {
  bool ShowScreens = true;    // false: batch mode, nothing drawn, nothing waited for
  TitleColors Title;
  BuildMethod Method = BuildMethod::Fast;
  int Threads = 0;            // walk threads for the fast method; 0 = one per processor
};

}  // namespace spw
