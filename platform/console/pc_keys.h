#pragma once
#include <cstdint>

namespace spw {

// PC keyboard scan codes (the high byte of a BIOS keystroke word) of the keys the decoder and
// the programs name.
namespace scan {
inline constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C, kSpace = 0x39;
inline constexpr uint8_t kF1 = 0x3B, kShiftF1 = 0x54, kCtrlF1 = 0x5E, kAltF1 = 0x68;
inline constexpr uint8_t kF11 = 0x85, kF12 = 0x86;
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kCentre = 0x4C,
                         kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52,
                         kDel = 0x53;
inline constexpr uint8_t kKeypadStar = 0x37, kKeypadMinus = 0x4A, kKeypadPlus = 0x4E,
                         kSlash = 0x35;
}  // namespace scan

// The characters (the low byte of a keystroke word) of the keys that type a control code
// or the space.
namespace ascii {
inline constexpr uint8_t kTab = 0x09, kEnter = 0x0D, kEsc = 0x1B, kSpace = 0x20;
}  // namespace ascii

// The standard PC scan code of a typed ASCII character: the key that produces it on a US
// keyboard (letters and their Ctrl codes, digits, punctuation with and without Shift, Enter,
// Tab, Backspace, Esc, Space); 0 above 127 and for characters no key types.
uint8_t ScanCodeOfChar(uint8_t ch);

// The scan code of Alt held with the key that types ch (Alt+letter keeps the letter's scan,
// the digit row gives 78h-83h); 0 when that key has no Alt form.
uint8_t AltScanOfChar(uint8_t ch);

}  // namespace spw
