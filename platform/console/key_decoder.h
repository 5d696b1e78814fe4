#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console_backend.h"

namespace spw {

// Which terminal family sends the bytes; only where the families' sequences clash.
struct KeyDecoderOptions {
  // Linux console: CSI 23~ and 24~ are Shift+F1 and Shift+F2 (elsewhere F11 and F12), and
  // the application keypad's / * - + come as SS3 Q R S l (elsewhere F2-F4 and nothing).
  bool LinuxConsole = false;
  // xterm with its default resources sends Alt+letter as the letter with bit 7 set
  // (Alt+a is U+00E1). When on, U+00C1-U+00DA and U+00E1-U+00FA are Alt+letters; they
  // cannot then be typed as accented letters.
  bool EightBitMeta = false;
};

// Turns the bytes a terminal sends into PC keystrokes (character, scan code) and mouse
// reports, from a fixed table of the sequences of xterm, VTE, tmux, rxvt and the Linux
// console. Pure: no terminal, no clock.
//
// Keys arrive as the BIOS's standard read (INT 16h AH=00h) delivers them: extended keys have
// character 00h, also the grey copies of the cursor and editing keys (the enhanced read
// would give E0h). The programs recognise keys by scan code and test the character for 0,
// so a grey key and its keypad copy act alike. Keypad application sequences (SS3 p..y, n, j
// k m o M) give the keypad's NumLock-on keystrokes (digit with the pad key's scan code);
// the keypad centre without NumLock (CSI E, SS3 E, CSI G) gives 4C00h. LF is the Enter key
// (1C0Dh): tmux sends the keypad Enter so, and no terminal sends LF for Ctrl+Enter.
//
// Mouse reports (SGR CSI < b;x;y M/m and the older CSI M b x y) give a Mouse event at the
// terminal cell with the buttons held after it (1 left, 2 right, 4 middle); each step of
// the wheel gives a WheelUp or WheelDown event at the cell; sideways wheel steps and the
// reports of the extra buttons (8-11) are dropped.
//
// An ESC that may begin a sequence is held: Pending() tells the caller, which waits a short
// time for more bytes and calls Expire() when none came (a lone ESC is then the Esc key).
class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options = {});

  void Feed(std::string_view bytes);
  // The next decoded event; false when none is ready.
  bool Next(InputEvent& ev);
  // Bytes of an unfinished sequence are held.
  bool Pending() const { return !held_.empty(); }
  // The held bytes start with ESC (the caller applies the Esc timeout).
  bool PendingEscape() const { return !held_.empty() && held_[0] == '\x1b'; }
  // No more bytes came in time: take the held bytes as they stand (ESC alone is Esc,
  // ESC [ and ESC O are Alt+[ and Alt+O, anything else unfinished is dropped).
  void Expire();

 private:
  enum class Step { Done, NeedMore };
  void Decode();
  Step DecodeOne(std::string_view in, size_t& used);
  Step DecodeEscape(std::string_view in, size_t& used);
  Step DecodeCsi(std::string_view in, size_t& used);
  Step DecodeSs3(std::string_view in, size_t& used);
  Step DecodeUtf8(std::string_view in, size_t& used);
  void DecodeCsiFinal(char final, const std::vector<int>& params, char prefix);
  void SgrMouse(char final, const std::vector<int>& params);
  void LegacyMouse(uint8_t b, uint8_t x, uint8_t y);
  void Wheel(int code, int x, int y);
  void Key(uint8_t ch, uint8_t scan);
  void PlainByte(uint8_t b);
  void AltByte(uint8_t b);

  KeyDecoderOptions options_;
  std::string held_;
  std::deque<InputEvent> out_;
  int buttons_ = 0;  // mouse buttons held, as the reports told
};

}  // namespace spw
