#include "platform/graphics/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace spw {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool WriteRows(FILE* file, const Surface& surface, const Palette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()), static_cast<png_uint_32>(surface.Height()), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colors[kColorCount];
  for (int i = 0; i < kColorCount; ++i) colors[i] = {palette[i].R, palette[i].G, palette[i].B};
  png_set_PLTE(png, info, colors, kColorCount);
  png_write_info(png, info);
  png_set_packing(png);  // rows are given one byte per pixel
  const uint8_t* row = surface.Pixels().data();
  for (int y = 0; y < surface.Height(); ++y, row += surface.Width()) png_write_row(png, row);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const Surface& surface, const Palette& palette) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const bool written = WriteRows(file.get(), surface, palette);
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace spw
