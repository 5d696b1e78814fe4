#pragma once
#include <array>
#include <string>
#include <vector>

#include "browser/color_scheme.h"

namespace spw {

class Console;
struct ServiceColors;

inline constexpr int kHelpLines = 18;
const std::array<std::string, kHelpLines>& HelpLines();

// A word of the help text repainted in light magenta: its line (1-based) and text.
struct HelpWord {
  int Line;
  std::string Text;
};
const std::vector<HelpWord>& HelpWords();

// The key help in a framed box; any key (an extended one whole) or a click of either
// button leaves it, and the screen is put back.
void HelpScreen(Console& con, const ServiceColors& services, const ColorScheme& scheme);

}  // namespace spw
