#include "browser/color_scheme.h"

#include <cctype>

namespace spw {

namespace {

constexpr ColorScheme kSchemes[kLastScheme] = {
    {11, 1, 3, 1, {15, 4, 0, 2}, 15, 7},
    {11, 2, 7, 10, {0, 14, 15, 4}, 15, 7},
    {15, 7, 3, 11, {0, 2, 11, 1}, 15, 7},
    {7, 0, 7, 0, {0, 7, 0, 7}, 7, 0},
    {2, 0, 2, 0, {0, 10, 0, 10}, 7, 0},
};

// Whole-text integer conversion (an optional sign, then digits only); false otherwise.
bool ParseInteger(const std::string& text, long& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text.size() - i > 9) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    v = v * 10 + (text[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

ColorScheme ColorSchemeFor(int n) {
  if (n < kFirstScheme || n > kLastScheme) n = kFirstScheme;
  return kSchemes[n - 1];
}

int ChooseSchemeNumber(const std::string* firstParameter, const std::string& spwkVariable) {
  std::string text = spwkVariable;
  if (firstParameter != nullptr && !(*firstParameter < "1") && !(*firstParameter > "5")) text = *firstParameter;
  long n = 0;
  if (!ParseInteger(text, n) || n < kFirstScheme || n > kLastScheme) return kFirstScheme;
  return static_cast<int>(n);
}

}  // namespace spw
