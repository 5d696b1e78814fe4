/*
 * Implements a pocket calculator that works strictly from left to right, without operator
 * precedence. Typed keys and button broadcasts both end in CalcDisplay::Key, which edits the shown
 * number or applies the waiting operator. The number is kept as text with its sign apart, and the
 * status tells whether the next digit starts a new number, extends the current one or is ignored
 * because of an error.
 */
#include "platform/tv/calculator.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/console/pc_keys.h"

#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/key_codes.h"

namespace spw::tv {
namespace {

constexpr uint8_t kDisplayPalette[] = {19};
constexpr const char* kKeys[20] = {"C", "\x1B", "%", "\xF1", "7", "8", "9", "/", "4", "5",
                                   "6", "*",    "1", "2",    "3", "-", "0", ".", "=", "+"};
constexpr size_t kMaxText = 25;

}  // namespace

CalcDisplay::CalcDisplay(const Rect& bounds) : View(bounds) {
  Options |= of::kSelectable;
  EventMask = ev::kKeyboard | ev::kBroadcast;
}

Palette CalcDisplay::GetPalette() const { return kDisplayPalette; }

std::string CalcDisplay::Text() const { return status_ == Status::Error ? "Error" : std::string(1, sign_) + number_; }

double CalcDisplay::Value() const { return std::strtod(number_.c_str(), nullptr); }

void CalcDisplay::Clear() {
  status_ = Status::First;
  number_ = "0";
  sign_ = ' ';
  operator_ = '=';
  operand_ = 0;
}

void CalcDisplay::Show(double r) {
  char buf[64];
  // Twelve significant digits hide binary rounding: 0.1 + 0.2 shows 0.3. The magnitude alone is
  // printed because the sign is stored separately.
  std::snprintf(buf, sizeof buf, "%.12g", std::fabs(r));
  if (std::strlen(buf) > kMaxText || !std::isfinite(r)) {
    status_ = Status::Error;
    return;
  }
  number_ = buf;
  sign_ = r < 0 ? '-' : ' ';
}

void CalcDisplay::BeginNumber() {
  // First means the display still holds a result or an operand already taken, so new input
  // replaces it.
  if (status_ == Status::First) {
    status_ = Status::Valid;
    number_ = "0";
    sign_ = ' ';
  }
}

void CalcDisplay::Key(uint8_t key) {
  key = static_cast<uint8_t>(std::toupper(key));
  if (status_ == Status::Error && key != 'C') return;
  switch (key) {
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      BeginNumber();
      // Drops the lone zero, so 0 then 7 reads "7" and not "07".
      if (number_ == "0") number_.clear();
      // Further digits are ignored at the limit; a decimal point in the text counts towards it.
      if (number_.size() < kMaxDigits) number_ += static_cast<char>(key);
      break;
    case '.':
      BeginNumber();
      if (number_.find('.') == std::string::npos) number_ += '.';
      break;
    case kBackKey:
    case ascii::kBackspace:
      BeginNumber();
      if (number_.size() <= 1)
        number_ = "0";
      else
        number_.pop_back();
      break;
    case kSignKey:
    case '_':
      sign_ = sign_ == ' ' ? '-' : ' ';
      break;
    case '+': case '-': case '*': case '/': case '=': case '%': case ascii::kEnter: {
      // Only a freshly entered number is calculated with. In 2 + * 3 = the second operator just
      // replaces the first, giving 6.
      if (status_ == Status::Valid) {
        status_ = Status::First;
        double r = Value() * (sign_ == '-' ? -1.0 : 1.0);
        // After + or - the percentage is taken of the first operand: 200 + 10 % adds 20 and shows
        // 220. Otherwise it is a plain hundredth, so 50 * 10 % shows 5.
        if (key == '%') r = (operator_ == '+' || operator_ == '-') ? operand_ * r / 100 : r / 100;
        switch (operator_) {
          case '+': Show(operand_ + r); break;
          case '-': Show(operand_ - r); break;
          case '*': Show(operand_ * r); break;
          case '/':
            if (r == 0)
              status_ = Status::Error;
            else
              Show(operand_ / r);
            break;
          default: break;
        }
      }
      operator_ = key == ascii::kEnter ? '=' : key;
      // Read back from the display, so the result becomes the left operand of the next step: 2 + 3
      // * 4 = gives 20.
      operand_ = Value() * (sign_ == '-' ? -1.0 : 1.0);
      break;
    }
    case 'C':
      Clear();
      break;
    default:
      return;
  }
  DrawView();
}

void CalcDisplay::Draw(Canvas& c) {
  const uint8_t color = MapColor(1);
  const std::string text = Text();
  c.WriteChar(0, 0, ' ', color, Size().X);
  c.WriteStr(Size().X - static_cast<int>(text.size()) - 1, 0, text, color);
}

void CalcDisplay::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.What == ev::kKeyDown) {
    const uint8_t ch = e.Key.Char;
    const bool calcKey = (ch >= '0' && ch <= '9') || std::strchr("+-*/=%._cC", ch) != nullptr || ch == ascii::kEnter ||
                         ch == ascii::kBackspace;
    // The zero test is needed because strchr also matches the string's terminator, which would let
    // keys without a character through.
    if (ch != 0 && calcKey) {
      Key(ch);
      ClearEvent(e);
    }
  } else if (e.What == ev::kBroadcast && e.Message.Command == cm::kCalcButton && e.Message.Source) {
    // The first byte of the title is the key code, so the titles in kKeys must agree with kBackKey
    // and kSignKey.
    if (auto* b = dynamic_cast<Button*>(e.Message.Source); b && !b->Title.empty()) Key(static_cast<uint8_t>(b->Title[0]));
    ClearEvent(e);
  }
}

Calculator::Calculator() : Dialog(Rect(5, 3, 29, 18), "Calculator") {
  Options |= of::kFirstClick;
  for (int i = 0; i < 20; ++i) {
    // Four buttons to a row: index 5, the "8", lands at x = 1 * 5 + 2 = 7, y = 1 * 2 + 4 = 6.
    const int x = (i % 4) * 5 + 2, y = (i / 4) * 2 + 4;
    Button* b = Add<Button>(Rect(x, y, x + 5, y + 2), kKeys[i], cm::kCalcButton, static_cast<uint8_t>(bf::kNormal | bf::kBroadcast));
    // Clicking a button must not take the focus from the display, which handles the typed keys.
    b->Options &= static_cast<uint16_t>(~of::kSelectable);
  }
  display_ = Add<CalcDisplay>(Rect(3, 2, 21, 3));
  display_->Select();
}

}  // namespace spw::tv
