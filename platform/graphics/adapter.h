#pragma once

#include "platform/dos/environment.h"

namespace spw {

// The display adapter classes OpenGraphics reports.
inline constexpr int kAdapterCga = 1, kAdapterMcga = 2, kAdapterEga = 3, kAdapterEga64 = 4, kAdapterEgaMono = 5,
                     kAdapterVga = 9;

// The class the surface works as: VGA, or the one SPW_ADAPTER names (cga, mcga, ega or vga,
// in any case).
int DetectAdapter(const Environment& env);

// The screen of the adapter's best 16-colour mode (640 x 480 on VGA, 640 x 350 on EGA).
struct ScreenSize {
  int Width = 640, Height = 480;
};
ScreenSize ScreenSizeOf(int adapter);

}  // namespace spw
