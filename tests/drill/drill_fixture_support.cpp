#include "tests/drill/drill_fixture.h"

#include <gtest/gtest.h>

#include "drill/drill_down.h"
#include "drill/drilled_directory.h"

namespace spw::test {

DosError RecordingLauncher::Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) {
  if (OnRun) OnRun();
  Calls.push_back(Call{program, args});
  exitCode = 0;
  if (Results.empty()) return 0;
  const int code = Results.front();
  Results.erase(Results.begin());
  return code;
}

DrillFixture::DrillFixture() : HeadlessStack({.Now = {2024, 3, 5, 10, 20, 30}, .Mouse = true}) {
  Backend.PaceInput(10);  // the windows drop a key already waiting as they close
  Mount({Entry('C', 2'000'000, 500'000)});
  Backend.OnWait = [this] {
    const std::string now = ScreenText();
    if (Screens.empty() || Screens.back() != now) Screens.push_back(now);
  };
}

std::string DrillFixture::ScreenText() const {
  std::string out;
  for (int row = 1; row <= 25; ++row) out += Con.Screen().RowText(row) + "\n";
  return out;
}

DrillSession& DrillFixture::Open(const std::string& directory) {
  Session = std::make_unique<DrillSession>(*Sys, Services, Keys);
  Session->Measure = SizeMeasure::Length;  // the sizes the test files were made with
  Session->Colors = DrillColors{15, 4, 0, 2};
  DrilledDirectoryOfPath(*Drives, directory, Session->Dir);
  return *Session;
}

void DrillFixture::Run(const std::string& directory) { RunDrillDown(Open(directory)); }

std::string DrillFixture::ScreenWith(const std::string& text) const {
  for (const std::string& s : Screens)
    if (s.find(text) != std::string::npos) return s;
  return {};
}

}  // namespace spw::test
