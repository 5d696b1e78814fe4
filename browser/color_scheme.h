#pragma once
#include <array>
#include <string>

namespace spw {

// One of the five colour schemes of the tree screen (16-colour text palette numbers;
// backgrounds use their low three bits). Main colours: screen body and tree list; title
// colours: program title, drive label, totals line and highlight bar; drill colours: those
// the drill-down windows are given (extension window text and background, file window text
// and background); status colours: the bottom line.
struct ColorScheme {
  int MainFg = 11, MainBg = 1;
  int TitleBg = 3, TitleFg = 1;
  std::array<int, 4> Drill = {15, 4, 0, 2};
  int StatusFg = 15, StatusBg = 7;
};

inline constexpr int kFirstScheme = 1;
inline constexpr int kLastScheme = 5;

// The scheme of number n (1 to 5); scheme 1 for any other number.
ColorScheme ColorSchemeFor(int n);

// The scheme number from the first command-line parameter and the value of the SPWK
// variable: the parameter counts unless it is missing or sorts before "1" or after "5";
// a text that is not a number, or a number outside 1 to 5, gives 1.
int ChooseSchemeNumber(const std::string* firstParameter, const std::string& spwkVariable);

}  // namespace spw
