#include "exchange/import_drill.h"

#include "browser/browser_state.h"
#include "drill/drill_down.h"
#include "drill/drill_session.h"
#include "exchange/imported_map.h"
#include "platform/dos/dos_error.h"

namespace spw {

void DrillImported(BrowserState& state, const ImportedDrive& drive, const std::string& directory,
                   const DrillColors& colors) {
  DrillSession s(state.Sys, state.Services, state.Keys);
  s.Colors = colors;
  s.Dir.Dos = directory;
  int64_t folder = -1;
  if (state.End.HostKnown) {
    const auto found = drive.ByPath.find(state.End.HostDirectory);
    if (found != drive.ByPath.end()) folder = found->second;
  }
  s.Source = [&drive, folder](const EntryVisitor& visit) { return VisitImportedFolder(drive.Tree, folder, visit); };
  s.Access = DrillAccess::ListOnly;
  RunDrillDown(s);
}

}  // namespace spw
