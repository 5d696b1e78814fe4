#pragma once
#include <cstdint>
#include <string>

namespace spw {

// The texts of the tracker's dialogs and message boxes. In a static text a line that
// begins with ^C (03h) is centred.
inline constexpr char kCentre = '\x03';

std::string ConfirmRunText();
// The three overlapping blocks of the help dialog, the later drawn over the earlier.
std::string HelpBlock1();
std::string HelpBlock2();
std::string HelpBlock3();
std::string AboutText();
std::string MemoryText(uint64_t availableBytes);
std::string NoHistoryText();
std::string NoStatisticsText();
std::string CannotOpenText(const std::string& path);
// Shift+F5 without a report line of a directory at the top of the front report window.
std::string NoReportDirectoryText();
// Shift+F5 on a directory the drive no longer has.
std::string DirectoryGoneText(const std::string& directory);
std::string DataDirectoryBusyText(const std::string& folder);
inline constexpr const char* kMoveAdvice = "Move window with the Arrow Keys. Remember to Hit Enter after Moving";

}  // namespace spw
