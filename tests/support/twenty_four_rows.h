#pragma once
#include <string>

namespace spw {
class TextScreen;
}

namespace spw::test {

// The screen as an 80 x 24 terminal shows it, the row left out as the console leaves it out
// of a first frame: 24 rows of text (UTF-8), then 24 rows of attributes in hex.
std::string ShownOnTwentyFourRows(const TextScreen& screen);

}  // namespace spw::test
