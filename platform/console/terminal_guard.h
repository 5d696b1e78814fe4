#pragma once
#include <termios.h>

#include <string>

namespace spw {

// Puts the terminal back on every way out of the process: normal exit (atexit), SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and the crash signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL).
// The handlers write a reset string prepared beforehand and the saved terminal modes with
// async-signal-safe calls only. SIGINT (Ctrl+C, a break) then ends the process at once with
// exit code 130, running nothing else, so nothing queued reaches the shell; the other
// signals are raised again with their default action. A stop (SIGTSTP) puts the terminal
// back as the shell had it before the process stops; when it is continued (SIGCONT) the
// guard takes the terminal again with the take-back modes and bytes and asks for a redraw of
// the whole screen (TakeRedraw, woken through the resize descriptor).
// Signal handlers can reach only process-wide state, so the guard keeps one such record;
// one terminal is guarded at a time. It also gives the window-size change (SIGWINCH) as a
// readable descriptor.
namespace terminal_guard {

// Starts guarding: fd is the terminal, saved its modes to put back, reset the bytes that
// undo the set-up. Installs the handlers (once).
void Arm(int fd, const termios& saved, const std::string& reset);
// Replaces the bytes that undo the set-up (a signal meanwhile writes the old or the new
// ones, never a mix).
void SetReset(const std::string& reset);
// The modes and bytes that take the terminal again after a stop (replaced as SetReset's are).
void SetTakeBack(const termios& raw, const std::string& setup);
// True once after each continue that took the terminal again: the screen must be drawn whole.
bool TakeRedraw();
// Puts the terminal back now (idempotent, async-signal-safe) and stops guarding.
void RestoreNow();
// While a child program has the terminal: the terminal is already as the user had it (so
// nothing is written on the way out), and SIGINT and SIGQUIT are ignored by this process
// (the child, whose handlers exec resets, still gets them).
void SetSuspended(bool suspended);
// A descriptor that becomes readable after each SIGWINCH; Drain it after waking.
int ResizeFd();
void DrainResize();
// The exit code of a process ended by SIGINT.
inline constexpr int kInterruptExitCode = 130;

}  // namespace terminal_guard
}  // namespace spw
