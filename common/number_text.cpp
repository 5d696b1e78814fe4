#include "common/number_text.h"

#include <cctype>

namespace spw {

namespace {

constexpr size_t kGroupDigits = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Puts "," in front of every group of three digits (counted from the right) that has a
// digit before it.
std::string GroupWholePart(const std::string& whole) {
  std::string out;
  out.reserve(whole.size() + whole.size() / kGroupDigits);
  for (size_t k = 0; k < whole.size(); ++k) {
    size_t remaining = whole.size() - k;
    if (k > 0 && remaining % kGroupDigits == 0 && IsDigit(whole[k - 1]) && IsDigit(whole[k])) {
      out += ',';
    }
    out += whole[k];
  }
  return out;
}

}  // namespace

std::string FormatThousands(const std::string& text) {
  size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') ++blanks;
  std::string body = text.substr(blanks);
  if (body.size() <= kGroupDigits) return text;
  size_t point = body.find('.');
  std::string whole = body.substr(0, point);
  std::string rest = point == std::string::npos ? std::string() : body.substr(point);
  return std::string(blanks, ' ') + GroupWholePart(whole) + rest;
}

std::string NumberText(int64_t value, int width) {
  std::string text = FormatThousands(std::to_string(value));
  if (width > 0 && text.size() < static_cast<size_t>(width)) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace spw
