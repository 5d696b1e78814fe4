#include <array>

#include "common/text_format.h"

namespace spw {

namespace {

struct CasePair {
  uint8_t Lower, Upper;
};

// Letters above "z" that upper-case to another code; several fold onto plain letters.
constexpr CasePair kUpperAbove7A[] = {
    {129, 154}, {130, 144}, {131, 65},  {132, 142}, {133, 65},  {134, 143}, {135, 128},
    {136, 69},  {137, 69},  {138, 69},  {139, 73},  {140, 73},  {141, 73},  {145, 146},
    {147, 79},  {148, 153}, {149, 79},  {150, 85},  {151, 85},  {152, 89},  {160, 65},
    {161, 73},  {162, 79},  {163, 85},  {164, 165},
};

// Capitals from code 123 up that lower-case back to their own small letter.
constexpr CasePair kLowerAbove7A[] = {
    {129, 154}, {130, 144}, {132, 142}, {134, 143}, {135, 128}, {145, 146}, {148, 153}, {164, 165},
};

struct CaseTables {
  std::array<uint8_t, 256> Upper{}, Lower{};
  CaseTables() {
    for (int c = 0; c < 256; ++c) Upper[c] = Lower[c] = static_cast<uint8_t>(c);
    for (int c = 'a'; c <= 'z'; ++c) Upper[c] = static_cast<uint8_t>(c - 'a' + 'A');
    for (int c = 'A'; c <= 'Z'; ++c) Lower[c] = static_cast<uint8_t>(c - 'A' + 'a');
    for (const CasePair& p : kUpperAbove7A) Upper[p.Lower] = p.Upper;
    for (const CasePair& p : kLowerAbove7A) Lower[p.Upper] = p.Lower;
  }
};

const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

}  // namespace

uint8_t UpperCase437(uint8_t ch) { return Tables().Upper[ch]; }
uint8_t LowerCase437(uint8_t ch) { return Tables().Lower[ch]; }

std::string UpperText437(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(UpperCase437(static_cast<uint8_t>(c)));
  return out;
}

std::string LowerText437(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(LowerCase437(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace spw
