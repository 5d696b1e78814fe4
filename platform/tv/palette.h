#pragma once
#include <cstdint>
#include <span>

namespace spw::tv {

// A view's palette: entry n (1-based) names the colour index of the view's owner that the
// view's colour n stands for. An empty palette passes indices through unchanged; the
// application's palette ends the chain with the attributes themselves.
using Palette = std::span<const uint8_t>;

// The attribute of an index outside a palette (or mapped to 0): white on red, blinking.
inline constexpr uint8_t kErrorAttr = 0xCF;
// The attribute cells under a view's shadow take (their characters stay).
inline constexpr uint8_t kShadowAttr = 0x08;

// The application's colours, indices 1-135: 1 the desktop, 2-7 menus and status line,
// 8-15 / 16-23 / 24-31 blue / cyan / gray windows, 32-63 / 64-95 / 96-127 gray / blue /
// cyan dialogs, 128-135 the help window.
Palette AppPalette();

// Window palettes: the entries of a blue, cyan or gray window, and of a gray, blue or cyan
// dialog, in the application's palette.
enum class WindowPalette { Blue, Cyan, Gray };
enum class DialogPalette { Gray, Blue, Cyan };
Palette PaletteOf(WindowPalette p);
Palette PaletteOf(DialogPalette p);

}  // namespace spw::tv
