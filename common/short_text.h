#pragma once
#include <cstddef>
#include <string>

namespace spw {

// Texts of the programs hold at most 255 characters; a fixed-capacity field cuts what
// does not fit and never overflows.
inline constexpr size_t kMaxShortText = 255;

inline std::string CutText(const std::string& text, size_t capacity = kMaxShortText) {
  return text.size() <= capacity ? text : text.substr(0, capacity);
}

}  // namespace spw
