#include "drill/choose_launch.h"

#include "common/text_format.h"
#include "drill/drill_session.h"
#include "platform/dos/host_entry.h"
#include "platform/dos/host_path.h"
#include "textui/yes_no_box.h"

namespace spw {

namespace {

const BoxGeometry kBatchBox{10, 5, 70, 12};
const BoxColors kBoxColors{15, 7, 0, 2, 14};
const char* const kBatchQuestion = "Run Bat File? (Choose \"YES\" to Run, \"NO\" to Browse)";

bool EndsWithBat(const std::string& name) {
  const std::string tail = ".BAT";
  if (name.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (UpperCase437(static_cast<uint8_t>(name[name.size() - tail.size() + i])) != static_cast<uint8_t>(tail[i]))
      return false;
  return true;
}

}  // namespace

LaunchChoice LaunchChoiceOf(const std::string& hostName, bool executable, bool script) {
  if (!executable) return LaunchChoice::Browse;
  if (script || EndsWithBat(hostName)) return LaunchChoice::AskBatch;
  return LaunchChoice::Run;
}

void ChooseLaunch(DrillSession& s, const FileEntry& entry) {
  const ProgramFacts facts = s.Dir.Handle ? InspectProgramAt(s.Dir.Handle->Fd(), entry.HostName)
                                          : InspectProgram(JoinHostPath(s.Dir.Host, entry.HostName));
  LaunchChoice choice = LaunchChoiceOf(entry.HostName, facts.Executable, facts.Script);
  if (choice == LaunchChoice::AskBatch)
    choice = YesNoBox(s.Sys.Con, kBatchQuestion, kBatchBox, kBoxColors) ? LaunchChoice::Run : LaunchChoice::Browse;
  if (choice != LaunchChoice::Run) return;
  s.Run = true;
  s.Program = entry.HostName;
}

}  // namespace spw
