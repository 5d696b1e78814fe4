#pragma once
#include <cstdint>

namespace spw::tv {

// Keystroke words (scan code << 8 | character) as the BIOS reads them.
namespace kb {
inline constexpr uint16_t kNoKey = 0x0000;
inline constexpr uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09, kShiftTab = 0x0F00,
                          kBack = 0x0E08, kSpace = 0x3920;
inline constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00,
                          kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100,
                          kIns = 0x5200, kDel = 0x5300;
inline constexpr uint16_t kCtrlLeft = 0x7300, kCtrlRight = 0x7400, kCtrlUp = 0x8D00, kCtrlDown = 0x9100,
                          kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600, kCtrlHome = 0x7700, kCtrlEnd = 0x7500;
// F1-F10, Shift+F1-F10, Ctrl+F1-F10, Alt+F1-F10.
inline constexpr uint16_t F(int n) { return static_cast<uint16_t>((0x3A + n) << 8); }
inline constexpr uint16_t ShiftF(int n) { return static_cast<uint16_t>((0x53 + n) << 8); }
inline constexpr uint16_t CtrlF(int n) { return static_cast<uint16_t>((0x5D + n) << 8); }
inline constexpr uint16_t AltF(int n) { return static_cast<uint16_t>((0x67 + n) << 8); }
}  // namespace kb

// The key word of Alt with a letter or digit (0 when that key has no Alt form).
uint16_t AltCode(uint8_t ch);
// The letter or digit (upper case) of an Alt key word; 0 for any other key.
uint8_t AltChar(uint16_t keyCode);
// The cursor key a WordStar control key stands for (Ctrl+S left, Ctrl+D right, Ctrl+E up,
// Ctrl+X down, Ctrl+A home, Ctrl+F end, Ctrl+G Del, Ctrl+V Ins, Ctrl+R PgUp, Ctrl+C PgDn,
// Ctrl+H Backspace); any other key unchanged.
uint16_t CtrlToArrow(uint16_t keyCode);

}  // namespace spw::tv
