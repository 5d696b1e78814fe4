#include "tracker/shell/report_set_dialog.h"

#include <string>
#include <vector>

#include "platform/tv/application.h"
#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/dialog.h"
#include "platform/tv/list_box.h"
#include "platform/tv/message_box.h"
#include "platform/tv/scroll_bar.h"
#include "tracker/shell/report_sets.h"
#include "tracker/shell/shell_texts.h"

namespace spw {

namespace {

using tv::Rect;

// The list dialog: it notes the OK command whenever it passes (the button, Enter on the
// default button).
class SummariesDialog : public tv::Dialog {
 public:
  SummariesDialog() : tv::Dialog(Rect(0, 2, 40, 22), " Available Summaries") {}
  void HandleEvent(tv::Event& e) override {
    if (e.What == tv::ev::kCommand && e.Message.Command == tv::cm::kOK) SawOk = true;
    tv::Dialog::HandleEvent(e);
  }
  bool SawOk = false;
};

}  // namespace

ReportSetChoice ChooseReportSet(tv::Application& app) {
  ReportSetChoice choice;
  if (!StatisticsExist(app.Sys().Drives)) {
    tv::MessageBox(app, NoStatisticsText(), tv::mf::kInformation | tv::mf::kOKButton);
    return choice;
  }
  const std::vector<ReportSetEntry> entries = ReportSetEntries(app.Sys().Drives);
  std::vector<std::string> texts;
  for (const ReportSetEntry& entry : entries) texts.push_back(entry.Text);

  SummariesDialog dialog;
  dialog.Add<tv::Button>(Rect(15, 1, 23, 3), "~O~K", tv::cm::kOK, tv::bf::kDefault);
  tv::ScrollBar* bar = dialog.Add<tv::ScrollBar>(Rect(38, 3, 39, 19));
  tv::ListBox* list = dialog.Add<tv::ListBox>(Rect(1, 3, 38, 19), 1, bar);
  list->NewList(texts);
  list->Select();
  app.ExecView(dialog);
  choice.Ok = dialog.SawOk && !entries.empty();
  // The entry names its own generation: with generations deleted by hand the position in
  // the list and the generation number differ, and the number is what the user chose.
  const int focused = list->Selection();
  if (choice.Ok && focused >= 0 && focused < static_cast<int>(entries.size()))
    choice.SetNumber = SetNumberOf(entries[static_cast<size_t>(focused)].Generation);
  else
    choice.Ok = false;
  return choice;
}

}  // namespace spw
