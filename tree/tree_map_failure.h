#pragma once
#include <string>
#include <vector>

namespace spw {

// What a fatal message of the tree-map code is about; whoever shows it shows each kind its
// own way.
enum class FatalCause {
  RecordIo,      // a seek or read of a record failed
  OpenFailed,    // the tree-map file would not open
  CreateFailed,  // the tree-map file could not be made
  FolderBusy,    // another build or run holds the tree-map's folder
};

struct FatalMessage {
  FatalCause Cause = FatalCause::RecordIo;
  std::vector<std::string> Lines;

  bool operator==(const FatalMessage&) const = default;
};

// The failure that ends the program with a fatal message of the tree-map code, thrown to
// whoever runs the tree-map code: the disk map shows it on its screen put back and again
// once the terminal is handed back (browser/fatal_screen.h); the batch build writes it on
// standard output (standard error for FolderBusy). The program then ends with ExitCode.
struct TreeMapFailure {
  FatalMessage Message;
  int ExitCode = 0;
};

}  // namespace spw
