#pragma once
#include <string>

#include "platform/tv/dialog.h"

namespace spw::tv {

// The calculator's display and arithmetic: digits are entered up to 15, then an operator
// (+ - * / % or =, Enter) works on the number shown and the one before; ± (or '_') changes
// the sign, ← (Backspace) takes the last digit back, C clears. Division by zero and
// results too long show "Error" until C.
class CalcDisplay : public View {
 public:
  explicit CalcDisplay(const Rect& bounds);
  // The text shown: the sign (a space or '-') and the number.
  std::string Text() const;
  void Key(uint8_t key);
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

  static constexpr size_t kMaxDigits = 15;
  static constexpr uint8_t kBackKey = 0x1B, kSignKey = 0xF1;

 private:
  enum class Status { First, Valid, Error };
  double Value() const;
  void Show(double r);
  void Clear();
  void BeginNumber();
  Status status_ = Status::First;
  std::string number_ = "0";
  char sign_ = ' ';
  uint8_t operator_ = '=';
  double operand_ = 0;
};

// The "Calculator" dialog: the display and the twenty classic buttons
// C ← % ± / 7 8 9 / / 4 5 6 * / 1 2 3 - / 0 . = +, 5 x 2 each; typed keys work too.
class Calculator : public Dialog {
 public:
  Calculator();
  CalcDisplay& Display() { return *display_; }

 private:
  CalcDisplay* display_;
};

}  // namespace spw::tv
