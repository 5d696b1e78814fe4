#pragma once
#include <cstdint>
#include <string>

namespace spw::test {

// A cell's attribute as the screen dumps show it: two upper-case hex digits.
inline void AppendAttrHex(std::string& out, uint8_t attr) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += kHex[attr >> 4];
  out += kHex[attr & 15];
}

}  // namespace spw::test
