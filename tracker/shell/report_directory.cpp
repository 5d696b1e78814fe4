#include "tracker/shell/report_directory.h"

#include <string_view>

#include "tracker/engine/directory_summary.h"
#include "tracker/shell/report_lines.h"

namespace spw {

namespace {

constexpr std::string_view kGroupTitles[] = {"Files added to directory ", "Files deleted from directory ",
                                             "Files changed in directory "};

}  // namespace

std::string ReportLineDirectory(const ReportLines& lines, size_t line) {
  if (line >= lines.Count()) return {};
  const std::string summaryDirectory = DirectoryOfSummaryLine(std::string(lines.Line(line)));
  if (!summaryDirectory.empty()) return summaryDirectory;
  for (size_t i = line + 1; i-- > 0;) {
    const std::string_view text = lines.Line(i);
    for (const std::string_view title : kGroupTitles)
      if (text.substr(0, title.size()) == title) return std::string(text.substr(title.size()));
  }
  return {};
}

}  // namespace spw
