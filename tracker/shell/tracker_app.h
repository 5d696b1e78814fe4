#pragma once
#include <functional>
#include <string>

#include "platform/tv/application.h"
#include "tracker/shell/report_window_place.h"
#include "tracker/shell/tracker_services.h"

namespace spw {

// The windowed change tracker: the menu bar and status line of its commands, report
// windows on the desktop, and the dispatch of every command to its handler. On the first
// idle moment of a drive without statistics it offers a run.
class TrackerApp : public tv::Application {
 public:
  explicit TrackerApp(TrackerServices& services, tv::Application::Options options = {});

  void HandleEvent(tv::Event& e) override;
  void Idle() override;

  // The handlers, each what its command does.
  void ConfirmNewStatistics();
  void SelectReportSet();
  void OpenReportSet(int setNumber);
  // The directory summary of the set opened last (the current set before any) in a window.
  void OpenDirectorySummary();
  // Opens the file in a report window; false (after "Cannot open file ...") when it
  // cannot be opened.
  bool OpenReportWindow(const std::string& path);
  void BrowseOneFile();
  void ShowHelp();
  void ShowAbout();
  void ShowMemory();
  void ShowTrendGraph();
  void ShowMonthGraph();
  void ViewQueryFile();
  void ChainTo(const std::string& program);
  // Ends into SPWK with the directory named by the front report window's chosen line (the
  // one last clicked, else its top line: its group's, or a directory summary line's) as the
  // current one; says why not when there is
  // no such line or the directory is not there any more.
  void SurveyReportDirectory();
  void CloseReports();
  void PrintFrontReport();

  bool NoStatistics() const { return noStatistics_; }

 private:
  bool Dispatch(int command);
  // True (after saying so) when another program's run holds the data directory.
  bool DataDirectoryBusy();
  // The pointer hidden at the cell and the text screen saved while the graph runs, then
  // both back and the desktop drawn again.
  void HandScreenToGraphs(int pointerCol, int pointerRow, const std::function<void()>& graph);
  bool HasTileableWindow();

  TrackerServices& services_;
  ReportWindowNumbers numbers_;
  bool noStatistics_;
  int shownSet_ = 1;  // the set number (1 the current set) opened last
};

}  // namespace spw
