#pragma once
#include <cstdint>
#include <string>

namespace spw {

// Inserts "," before every group of three digits of the whole part that has more digits
// before it; leading blanks and a decimal part are kept. Texts of three characters or
// fewer (without the leading blanks) stay unchanged.
std::string FormatThousands(const std::string& text);
// FormatThousands of the decimal value, padded on the left with blanks to width; never cut.
std::string NumberText(int64_t value, int width);

}  // namespace spw
