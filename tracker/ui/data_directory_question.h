#pragma once

namespace spw {

class Console;

// The question asked when the data directory is missing: a "Confirm" dialog (Ok creates
// it, Cancel refuses) and, after a refusal, the information message that the program
// cannot run without it. The windowed application answers it with its own dialogs.
class DataDirectoryQuestion {
 public:
  virtual ~DataDirectoryQuestion() = default;
  // True when the user chose Ok.
  virtual bool Ask() = 0;
  // Shows the message after a refusal.
  virtual void Refused() = 0;
};

// Batch runs: the directory is created without asking.
class CreateWithoutAsking : public DataDirectoryQuestion {
 public:
  bool Ask() override { return true; }
  void Refused() override {}
};

// Text-mode stand-in drawn with the console in the classic windowing look: the dialog at
// screen columns 21-60, rows 8-20 (the desktop rectangle (20, 6)-(60, 19) below the menu
// bar) with its shadow; O (or Alt+O) for Ok, C, Alt+C or Esc for Cancel, Enter or Space
// for the focused button, Tab and Shift+Tab moving between the buttons; a mouse click on
// a button presses it, one on the close icon cancels. The message box ends with its OK
// button (K, Enter, Space, a click), Esc or the close icon. The screen is restored after
// each; the mouse pointer is shown while they wait.
class TextDataDirectoryQuestion : public DataDirectoryQuestion {
 public:
  explicit TextDataDirectoryQuestion(Console& con) : con_(con) {}
  bool Ask() override;
  void Refused() override;

 private:
  Console& con_;
};

}  // namespace spw
