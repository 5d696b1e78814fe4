#include "platform/graphics/font_set.h"

namespace spw {
namespace {

constexpr const char* kConsoleFontDir = "/usr/share/consolefonts";
constexpr const char* kStrokeFontDir = "/usr/share/hershey-fonts";
constexpr const char* kCp865File = "cp865-8x8.psf.gz";
constexpr const char* kUnicodeFile = "Uni2-VGA8.psf.gz";
constexpr const char* kSmallFile = "futural.jhf";

}  // namespace

FontPaths FontPathsOf(const Environment& env) {
  const std::string dir = env.EnvValue("SPW_FONT_DIR");
  const std::string consoleDir = dir.empty() ? kConsoleFontDir : dir;
  const std::string strokeDir = dir.empty() ? kStrokeFontDir : dir;
  return {consoleDir + "/" + kCp865File, consoleDir + "/" + kUnicodeFile, strokeDir + "/" + kSmallFile};
}

bool LoadFontSet(const FontPaths& paths, FontSet& fonts) {
  return LoadBitmapFont(paths.Cp865, paths.Unicode, fonts.Bitmap) && LoadStrokeFont(paths.Small, fonts.Small);
}

}  // namespace spw
