#include "tracker/shell/shell_texts.h"

#include <initializer_list>

namespace spw {

namespace {

std::string Centred(const std::string& line) { return kCentre + line; }

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty() || &line != lines.begin()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

std::string ConfirmRunText() {
  return Lines({"", Centred("This option will create a new "), Centred("generation of Summary Files."), "",
                Centred("It may take a few minutes...")});
}

std::string HelpBlock1() {
  return Lines({Centred("F3       = Take a \"snapshot\" of the current state of the disk   "),
                Centred("F4       = Select a set of reports from a previous snapshot     "),
                Centred("Shift+F4 = Directory summary of the set: growth per directory   "),
                Centred("F2       = Select a single report file - do not clear the screen")});
}

std::string HelpBlock2() {
  return Lines({Centred("F9       = View Graph of the last 11 Snapshots (Trend)          "),
                Centred("Shift+F9 = View Graph of File Sizes and Counts by Month         "),
                Centred("Shift+F5 = SPWK on the directory of the report line chosen      "),
                Centred("Alt Key  + 1st Letter to access Pull Down Menu                  ")});
}

std::string HelpBlock3() {
  return Lines({Centred("F6       = Jump to Next Window;                                 "),
                " F8       = Print Current Window                          ", std::string(66, '-'),
                Centred("Alt X = Exit the program")});
}

std::string AboutText() { return Lines({"", Centred("SPWK Track"), Centred("Version 1.0 April 1993")}); }

std::string MemoryText(uint64_t availableBytes) {
  return Lines({"", Centred("Memory Available: " + std::to_string(availableBytes))});
}

std::string NoHistoryText() {
  return Lines({Centred("No history data is Available. "), "", Centred("Run New Statistics with F3")});
}

std::string NoStatisticsText() {
  return Lines({Centred("No statistics Available. "), "", Centred("Run New Statistics with F3")});
}

std::string CannotOpenText(const std::string& path) { return "Cannot open file " + path + "."; }

std::string NoReportDirectoryText() {
  return Lines({Centred("Click a directory's line or one"), Centred("of its files in a report window"),
                Centred("(or scroll it to the top), then Shift+F5.")});
}

std::string DirectoryGoneText(const std::string& directory) {
  return Lines({Centred("The directory is not on the drive:"), Centred(directory)});
}

std::string DataDirectoryBusyText(const std::string& folder) {
  return Lines({Centred("Another run holds " + folder + "."), Centred("Try again when it has ended.")});
}

}  // namespace spw
