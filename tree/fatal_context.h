#pragma once
#include <functional>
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

// How a fatal message of the tree-map code leaves the program: Report, when set, puts the
// message before the user (the disk map: its screen put back and the message on it; batch
// mode: standard output, standard error for FolderBusy); then Exit runs when set (it may throw: tests); then ProgramExit
// ends the program.
struct FatalContext {
  std::function<void(const FatalMessage& message)> Report;
  std::function<void(int exitCode)> Exit;
};

}  // namespace spw
