#include "platform/console/pc_keys.h"
#include "textui/key_code.h"

namespace spw {

namespace {

struct ExtendedKey {
  uint8_t Scan;
  KeyCode Code;
};

// Shift+Tab comes as an extended key with the Tab scan code.
constexpr ExtendedKey kExtendedKeys[] = {
    {scan::kTab, kKeyShiftTab},         {scan::kUp, kKeyUp},
    {scan::kDown, kKeyDown},            {scan::kRight, kKeyRight},
    {scan::kLeft, kKeyLeft},            {scan::kDel, kKeyDel},
    {scan::kIns, kKeyIns},              {scan::kHome, kKeyHome},
    {scan::kEnd, kKeyEnd},              {scan::kPgUp, kKeyPgUp},
    {scan::kPgDn, kKeyPgDn},            {scan::kCtrlHome, kKeyCtrlHome},
    {scan::kCtrlEnd, kKeyCtrlEnd},      {scan::kCtrlPgUp, kKeyCtrlPgUp},
    {scan::kCtrlPgDn, kKeyCtrlPgDn},    {scan::kCtrlLeft, kKeyCtrlLeft},
    {scan::kCtrlRight, kKeyCtrlRight},
};

KeyCode ClassifyExtended(uint8_t scanCode) {
  if (scanCode >= scan::kF1 && scanCode <= scan::kF10) {
    return static_cast<KeyCode>(kKeyF1 + (scanCode - scan::kF1));
  }
  if (scanCode >= scan::kShiftF1 && scanCode <= scan::kShiftF3) {
    return static_cast<KeyCode>(kKeyShiftF1 + (scanCode - scan::kShiftF1));
  }
  for (const ExtendedKey& k : kExtendedKeys) {
    if (k.Scan == scanCode) return k.Code;
  }
  return kKeyNone;
}

bool IsNumericChar(uint8_t ch) { return ch == '-' || ch == '.' || (ch >= '0' && ch <= '9'); }

bool IsCharacterKey(uint8_t ch) { return (ch >= 33 && ch <= 44) || ch == 47 || (ch >= 58 && ch <= 254); }

}  // namespace

KeyCode ClassifyKey(uint8_t ch, bool extended, uint8_t scanCode) {
  if (extended) return ClassifyExtended(scanCode);
  switch (ch) {
    case ascii::kEnter: return kKeyEnter;
    case ascii::kTab: return kKeyTab;
    case ascii::kBackspace: return kKeyBackspace;
    case ascii::kEsc: return kKeyEsc;
    case ascii::kSpace: return kKeySpace;
    default: break;
  }
  if (IsNumericChar(ch)) return kKeyNumeric;
  if (IsCharacterKey(ch)) return kKeyChar;
  return kKeyNone;
}

}  // namespace spw
