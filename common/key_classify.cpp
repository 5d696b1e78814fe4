#include "common/key_code.h"

namespace spw {

namespace {

// PC scan codes of the extended keys the dialogs know.
constexpr uint8_t kScanF1 = 0x3B, kScanF10 = 0x44;
constexpr uint8_t kScanShiftF1 = 0x54, kScanShiftF3 = 0x56;

struct ExtendedKey {
  uint8_t Scan;
  KeyCode Code;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {0x0F, kKeyShiftTab}, {0x48, kKeyUp},       {0x50, kKeyDown},       {0x4D, kKeyRight},
    {0x4B, kKeyLeft},     {0x53, kKeyDel},      {0x52, kKeyIns},        {0x47, kKeyHome},
    {0x4F, kKeyEnd},      {0x49, kKeyPgUp},     {0x51, kKeyPgDn},       {0x77, kKeyCtrlHome},
    {0x75, kKeyCtrlEnd},  {0x84, kKeyCtrlPgUp}, {0x76, kKeyCtrlPgDn},   {0x73, kKeyCtrlLeft},
    {0x74, kKeyCtrlRight},
};

constexpr uint8_t kCharBackspace = 8, kCharTab = 9, kCharEnter = 13, kCharEsc = 27, kCharSpace = 32;

KeyCode ClassifyExtended(uint8_t scan) {
  if (scan >= kScanF1 && scan <= kScanF10) return static_cast<KeyCode>(kKeyF1 + (scan - kScanF1));
  if (scan >= kScanShiftF1 && scan <= kScanShiftF3) {
    return static_cast<KeyCode>(kKeyShiftF1 + (scan - kScanShiftF1));
  }
  for (const ExtendedKey& k : kExtendedKeys) {
    if (k.Scan == scan) return k.Code;
  }
  return kKeyNone;
}

bool IsNumericChar(uint8_t ch) { return ch == '-' || ch == '.' || (ch >= '0' && ch <= '9'); }

bool IsCharacterKey(uint8_t ch) { return (ch >= 33 && ch <= 44) || ch == 47 || (ch >= 58 && ch <= 254); }

}  // namespace

KeyCode ClassifyKey(uint8_t ch, bool extended, uint8_t scan) {
  if (extended) return ClassifyExtended(scan);
  switch (ch) {
    case kCharEnter: return kKeyEnter;
    case kCharTab: return kKeyTab;
    case kCharBackspace: return kKeyBackspace;
    case kCharEsc: return kKeyEsc;
    case kCharSpace: return kKeySpace;
    default: break;
  }
  if (IsNumericChar(ch)) return kKeyNumeric;
  if (IsCharacterKey(ch)) return kKeyChar;
  return kKeyNone;
}

}  // namespace spw
