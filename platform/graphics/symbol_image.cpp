#include "platform/graphics/symbol_image.h"

#include <chafa.h>

#include <vector>

namespace spw {
namespace {

constexpr int kBrightBase = 8;

std::string Sgr(int fg, int bg) {
  std::string s = "\x1b[0";
  if (fg >= 0) s += ";" + std::to_string(fg < kBrightBase ? 30 + fg : 90 + fg - kBrightBase);
  if (bg >= 0) s += ";" + std::to_string(bg < kBrightBase ? 40 + bg : 100 + bg - kBrightBase);
  return s + "m";
}

void AppendUtf8(std::string& out, gunichar c) {
  char buf[8];
  const gint n = g_unichar_to_utf8(c, buf);
  out.append(buf, static_cast<size_t>(n));
}

std::vector<uint8_t> RgbaPixels(const Surface& surface, const Palette& palette) {
  std::vector<uint8_t> rgba(surface.Pixels().size() * 4);
  uint8_t* p = rgba.data();
  for (uint8_t index : surface.Pixels()) {
    const Rgb& c = palette[index];
    *p++ = c.R;
    *p++ = c.G;
    *p++ = c.B;
    *p++ = 0xFF;
  }
  return rgba;
}

ChafaCanvas* NewCanvas(const ImagePlacement& placement) {
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, placement.Cols, placement.Rows);
  if (placement.CellWidth > 0 && placement.CellHeight > 0)
    chafa_canvas_config_set_cell_geometry(config, placement.CellWidth, placement.CellHeight);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_symbol_map(config, symbols);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return canvas;
}

std::string CellsOf(ChafaCanvas* canvas, const ImagePlacement& placement) {
  std::string out;
  for (int y = 0; y < placement.Rows; ++y) {
    out += "\x1b[" + std::to_string(placement.Row + y) + ";" + std::to_string(placement.Col) + "H";
    int lastFg = -2, lastBg = -2;
    for (int x = 0; x < placement.Cols; ++x) {
      gint fg = -1, bg = -1;
      chafa_canvas_get_raw_colors_at(canvas, x, y, &fg, &bg);
      if (fg != lastFg || bg != lastBg) out += Sgr(fg, bg);
      lastFg = fg;
      lastBg = bg;
      AppendUtf8(out, chafa_canvas_get_char_at(canvas, x, y));
    }
  }
  return out + "\x1b[0m";
}

}  // namespace

std::string SymbolImage(const Surface& surface, const Palette& palette, const ImagePlacement& placement) {
  if (placement.Cols <= 0 || placement.Rows <= 0) return "";
  const std::vector<uint8_t> rgba = RgbaPixels(surface, palette);
  ChafaCanvas* canvas = NewCanvas(placement);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), surface.Width(), surface.Height(),
                               surface.Width() * 4);
  std::string out = CellsOf(canvas, placement);
  chafa_canvas_unref(canvas);
  return out;
}

}  // namespace spw
