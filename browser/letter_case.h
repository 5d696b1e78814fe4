#pragma once
#include <cstdint>
#include <string>

namespace spw {

// Upper case of the letters a to z; every other character stays. DOS names compare
// without regard to the case of these letters.
inline uint8_t UpperLetter(uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 'a' + 'A') : ch; }

inline std::string UpperLetters(std::string text) {
  for (char& c : text) c = static_cast<char>(UpperLetter(static_cast<uint8_t>(c)));
  return text;
}

}  // namespace spw
