#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/headless_backend.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"
#include "tests/support/headless_stack.h"
#include "tests/support/temp_drive.h"
#include "tests/support/volume_overlay.h"
#include "tests/tree/reference_builder.h"
#include "tree/tree_builder.h"
#include "tree/tree_map_file.h"

namespace spw {

// How a test failure prints a fatal message: its cause and its lines.
inline void PrintTo(const FatalMessage& m, std::ostream* os) {
  *os << "cause " << static_cast<int>(m.Cause);
  for (const std::string& line : m.Lines) *os << " \"" << line << "\"";
}

}  // namespace spw

namespace spw::test {

// A temporary drive C: (a temp folder), its overlay, a headless console and a fixed clock.
class TreeFixture : public TempDrive, public HeadlessStack<> {
 public:
  TreeFixture();

  // (Re)creates the drive system: C: is the temp folder with these free bytes.
  void Mount(uint64_t freeBytes = 1'000'000'000);
  // Builds C:'s tree-map under the given name; returns the file's bytes (and keeps those
  // of its companion file in Companion).
  std::string Build(BuildMethod method, const std::string& name = "C:\\SPW32.TRE");
  // What Build measures: lengths unless a test asks for disk usage, so the figures are the
  // sizes the test's files were made with.
  SizeMeasure Measure = SizeMeasure::Length;
  std::vector<TreeRecord> Records(const std::string& rel) const;

  NullBuildProgress Quiet;
  std::string Companion;
};

// The bytes of a host file ("" when it cannot be read).
std::string ReadWhole(const std::string& host);

// Makes a tree from lines "A/", "A/B/", "A/f:100" (a file of 100 bytes).
void MakeTree(TreeFixture& fx, const std::vector<std::string>& entries);

}  // namespace spw::test
