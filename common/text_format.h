#pragma once
#include <cstdint>
#include <string>

namespace spw {

// Flag bits of ConvertText.
inline constexpr int kConvRemoveBlanks = 1;
inline constexpr int kConvTrimLeading = 2;
inline constexpr int kConvTrimTrailing = 4;
inline constexpr int kConvReduceBlanks = 8;
inline constexpr int kConvProtectQuotes = 16;
inline constexpr int kConvUpper = 32;
inline constexpr int kConvLower = 64;
inline constexpr int kConvRemoveControls = 128;

// Applies the selected conversions in the order of the bits; bit 4 only changes how
// bits 0, 3, 5, 6 and 7 treat quoted text.
std::string ConvertText(const std::string& text, int flags);
// Code page 437 case table.
uint8_t UpperCase437(uint8_t ch);
uint8_t LowerCase437(uint8_t ch);
std::string UpperText437(const std::string& text);
std::string LowerText437(const std::string& text);

// Dates in styles 0-4; empty for an invalid date or style.
std::string DateText(int year, int month, int day, int style);
// " 1:45 PM": 8 characters from an hour and a minute.
std::string TimeOfDayText(int hour, int minute);
// Moves the first word of a left-aligned padded field to its right end.
std::string RightJustify(const std::string& text);

}  // namespace spw
