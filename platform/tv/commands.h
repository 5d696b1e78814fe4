#pragma once

namespace spw::tv {

// The framework's command numbers. Commands 0-255 can be disabled; higher ones are always
// enabled.
namespace cm {
inline constexpr int kValid = 0;
inline constexpr int kQuit = 1;
inline constexpr int kError = 2;
inline constexpr int kMenu = 3;
inline constexpr int kClose = 4;
inline constexpr int kZoom = 5;
inline constexpr int kResize = 6;
inline constexpr int kNext = 7;
inline constexpr int kPrev = 8;
inline constexpr int kHelp = 9;
inline constexpr int kOK = 10;
inline constexpr int kCancel = 11;
inline constexpr int kYes = 12;
inline constexpr int kNo = 13;
inline constexpr int kDefault = 14;
inline constexpr int kTile = 25;
inline constexpr int kCascade = 26;
inline constexpr int kDosShell = 36;
// Broadcasts among views.
inline constexpr int kReceivedFocus = 50;
inline constexpr int kReleasedFocus = 51;
inline constexpr int kCommandSetChanged = 52;
inline constexpr int kScrollBarChanged = 53;
inline constexpr int kScrollBarClicked = 54;
inline constexpr int kSelectWindowNum = 55;
inline constexpr int kListItemSelected = 56;
inline constexpr int kRecordHistory = 60;
inline constexpr int kGrabDefault = 61;
inline constexpr int kReleaseDefault = 62;
// The file dialog's own commands and broadcasts.
inline constexpr int kFileOpen = 800;
inline constexpr int kFileFocused = 801;
inline constexpr int kFileDoubleClicked = 802;
// The calculator's button broadcast.
inline constexpr int kCalcButton = 810;
}  // namespace cm

}  // namespace spw::tv
