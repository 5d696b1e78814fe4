#pragma once
#include <string>

#include "platform/tv/scroller.h"
#include "platform/tv/window.h"
#include "tracker/shell/report_lines.h"

namespace spw {

struct TrackerServices;

// A read-only view of the lines of one report file, scrolled by the window's two scroll
// bars: vertically over the lines, horizontally up to the longest line. Every byte shows
// as its code page 437 glyph, cut to the view's width.
class ReportViewer : public tv::Scroller {
 public:
  ReportViewer(const tv::Rect& bounds, tv::ScrollBar* h, tv::ScrollBar* v, ReportLines lines);
  void Draw(tv::Canvas& c) override;
  void HandleEvent(tv::Event& e) override;
  const ReportLines& Lines() const { return lines_; }
  // The line a left click chose last (0-based), while it is still in view; else the top
  // line shown.
  size_t ChosenLine() const;

 private:
  ReportLines lines_;
  int64_t clicked_ = -1;
};

// A tileable window titled with the path of its report file, showing the file's lines.
// It closes on the close-reports broadcast and prints its file on the print-report
// broadcast, which the first report window from the front takes.
class ReportWindow : public tv::Window {
 public:
  ReportWindow(const tv::Rect& bounds, const std::string& path, int number, ReportLines lines,
               TrackerServices& services);
  void HandleEvent(tv::Event& e) override;
  const std::string& Path() const { return path_; }
  ReportViewer& Viewer() { return *viewer_; }

 private:
  std::string path_;
  ReportViewer* viewer_;
  TrackerServices& services_;
};

}  // namespace spw
