#pragma once
#include <string>
#include <vector>

#include "platform/dos/drive_system.h"

namespace spw {

// The installed names of the programs a queued command line may start (the survey, the
// tracker and the front end that chains them); typed in any case they run as these.
inline const std::vector<std::string> kInstalledPrograms = {"spwk", "spwtrk", "kln"};

// The folder of both programs' own files: \SPWK in a drive's root, else a folder under
// $XDG_STATE_HOME/spwk.
inline const DataFolderNames kDataFolder = {"SPWK", "spwk"};

}  // namespace spw
