#pragma once
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/console/console_backend.h"
#include "platform/console/frame_renderer.h"
#include "platform/console/key_decoder.h"

namespace spw {

struct TerminalOptions {
  bool Mouse = true;          // SGR (1006) any-event (1003) mouse reporting
  KeyDecoderOptions Keys;     // the terminal family's key sequences
  // The text-mode pointer (an inverted cell) is drawn only where the terminal shows no
  // pointer of its own (the Linux console); a terminal emulator shows its own.
  enum class Pointer { Drawn, TerminalOwn } PointerShown = Pointer::TerminalOwn;
};

// The console on the terminal of standard input and output (both must be a terminal):
// raw mode, the alternate screen, frames drawn by FrameRenderer (only changed cells),
// keys and mouse reports decoded by KeyDecoder with a 50 ms timeout for a lone Esc.
// Mouse events carry console cells (in 40-column mode two terminal columns are one cell).
// The terminal is put back by Restore(), by the destructor (so also when a failure thrown
// out of the program's work passes it on the way to the entry point) and by terminal_guard
// on exit and signals.
// Raw mode makes Ctrl+Z, Ctrl+S and Ctrl+\ keys like any other (as a PC keyboard's); Ctrl+C
// stays the interrupt: it ends the program at once with exit code 130, the terminal put back
// and nothing queued handed on (terminal_guard.h). A terminal smaller than 80 x 25 is first
// asked to grow to that size (and given its old size back at the end); one that stays
// small shows the notice of FrameRenderer until it is enlarged. A stop (kill -TSTP) hands the
// terminal back to the shell; on continue (fg) the terminal is taken again and the last
// frame drawn whole (while graphics are shown, the presenter sends its picture again:
// Continues).
class TerminalBackend : public ConsoleBackend {
 public:
  explicit TerminalBackend(TerminalOptions options);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenFrame& frame) override;
  bool NextEvent(InputEvent& ev, int timeoutMs) override;
  void Bell() override;
  void Sleep(int ms) override;
  bool HasMouse() const override { return options_.Mouse; }
  void Restore() override;
  void Suspend() override;
  void Resume() override;
  void BeginGraphics() override;
  void WriteGraphics(const std::string& bytes) override;
  void EndGraphics() override;
  bool ProbeTerminal(const std::vector<std::string>& queries, std::vector<std::string>& answers,
                     int timeoutMs) override;
  bool TerminalSize(int& cols, int& rows, int& pixelWidth, int& pixelHeight) const override;
  bool SetPixelMouse(bool on) override;
  uint64_t Continues() const override { return continues_; }

 private:
  using SteadyClock = std::chrono::steady_clock;
  enum class Wait { Input, Timeout, Resize, Closed };
  Wait WaitForInput(int timeoutMs);
  void ReadInput();
  bool ReadBytes(std::string& bytes);
  void MouseToCells(InputEvent& ev) const;
  void ApplyTerminalSize();
  void SetTakeBack();
  void TakeTerminalChanges();
  void AskForScreenSize();
  int ThrottledPollMs(SteadyClock::time_point now);

  TerminalOptions options_;
  termios saved_{};
  bool restored_ = false;
  bool suspended_ = false;
  bool closed_ = false;
  FrameRenderer renderer_;
  KeyDecoder decoder_;
  SteadyClock::time_point pendingSince_{};
  // The last frame, kept to redraw after a resize.
  ScreenFrame lastFrame_;
  std::vector<Cell> lastCells_;
  bool havePresented_ = false;
  bool graphics_ = false;
  bool pixelMouse_ = false;
  uint64_t continues_ = 0;
  int cols_ = 80, rows_ = 25, pixelWidth_ = 0, pixelHeight_ = 0;
  // Idle throttling of polling loops (see NextEvent).
  SteadyClock::time_point lastActivity_{};
};

}  // namespace spw
