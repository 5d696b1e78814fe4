#include "platform/tv/key_codes.h"

#include <cctype>

#include "platform/console/pc_keys.h"

namespace spw::tv {

uint16_t AltCode(uint8_t ch) {
  if (ch == 0) return 0;
  return static_cast<uint16_t>(AltScanOfChar(static_cast<uint8_t>(std::toupper(ch))) << 8);
}

uint8_t AltChar(uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  const uint8_t scanCode = static_cast<uint8_t>(keyCode >> 8);
  if (scanCode == 0) return 0;
  for (uint8_t c = 'A'; c <= 'Z'; ++c)
    if (AltScanOfChar(c) == scanCode) return c;
  for (uint8_t c = '0'; c <= '9'; ++c)
    if (AltScanOfChar(c) == scanCode) return c;
  return 0;
}

uint16_t CtrlToArrow(uint16_t keyCode) {
  struct Pair {
    uint8_t Ctrl;
    uint16_t Arrow;
  };
  static constexpr Pair kPairs[] = {{0x13, kb::kLeft}, {0x04, kb::kRight}, {0x05, kb::kUp},   {0x18, kb::kDown},
                                    {0x01, kb::kHome}, {0x06, kb::kEnd},   {0x07, kb::kDel},  {0x16, kb::kIns},
                                    {0x12, kb::kPgUp}, {0x03, kb::kPgDn},  {0x08, kb::kBack}};
  for (const Pair& p : kPairs)
    if ((keyCode & 0xFF) == p.Ctrl) return p.Arrow;
  return keyCode;
}

}  // namespace spw::tv
