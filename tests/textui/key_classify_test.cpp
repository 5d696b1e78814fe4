#include <gtest/gtest.h>

#include "textui/key_code.h"

namespace spw {
namespace {

TEST(ClassifyKey, ExtendedKeysOfTheTable) {
  struct Case {
    uint8_t scan;
    KeyCode code;
  } cases[] = {
      {0x3B, kKeyF1},        {0x3C, kKeyF2},       {0x3D, kKeyF3},       {0x3E, kKeyF4},
      {0x3F, kKeyF5},        {0x40, kKeyF6},       {0x41, kKeyF7},       {0x42, kKeyF8},
      {0x43, kKeyF9},        {0x44, kKeyF10},      {0x54, kKeyShiftF1},  {0x55, kKeyShiftF2},
      {0x56, kKeyShiftF3},   {0x0F, kKeyShiftTab}, {0x48, kKeyUp},       {0x50, kKeyDown},
      {0x4D, kKeyRight},     {0x4B, kKeyLeft},     {0x53, kKeyDel},      {0x52, kKeyIns},
      {0x47, kKeyHome},      {0x4F, kKeyEnd},      {0x49, kKeyPgUp},     {0x51, kKeyPgDn},
      {0x77, kKeyCtrlHome},  {0x75, kKeyCtrlEnd},  {0x84, kKeyCtrlPgUp}, {0x76, kKeyCtrlPgDn},
      {0x73, kKeyCtrlLeft},  {0x74, kKeyCtrlRight},
      // Keys the dialogs do not know.
      {0x57, kKeyNone},      {0x5E, kKeyNone},     {0x68, kKeyNone},     {0x2D, kKeyNone},
      {0x85, kKeyNone},      {0x8D, kKeyNone},     {0x1C, kKeyNone},     {0x00, kKeyNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyKey(0, true, c.scan), c.code) << int(c.scan);
}

TEST(ClassifyKey, CharacterKeys) {
  struct Case {
    uint8_t ch;
    KeyCode code;
  } cases[] = {
      {13, kKeyEnter}, {9, kKeyTab},       {8, kKeyBackspace}, {27, kKeyEsc},      {32, kKeySpace},
      {'-', kKeyNumeric}, {'.', kKeyNumeric}, {'0', kKeyNumeric}, {'9', kKeyNumeric},
      {'!', kKeyChar}, {',', kKeyChar},     {'/', kKeyChar},    {':', kKeyChar},    {'A', kKeyChar},
      {'z', kKeyChar}, {127, kKeyChar},     {0xE0, kKeyChar},   {254, kKeyChar},
      {0, kKeyNone},   {1, kKeyNone},       {10, kKeyNone},     {26, kKeyNone},     {31, kKeyNone},
      {255, kKeyNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyKey(c.ch, false, 0), c.code) << int(c.ch);
}

}  // namespace
}  // namespace spw
