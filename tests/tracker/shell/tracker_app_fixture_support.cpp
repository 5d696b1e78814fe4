#include "tests/tracker/shell/tracker_app_fixture.h"

#include "platform/console/headless_backend.h"
#include "platform/tv/desktop.h"
#include "platform/tv/window.h"
#include "platform/dos/code_page.h"
#include "tests/support/attr_hex.h"
#include "tests/support/golden_file.h"
#include "tracker/engine/batch_run.h"

namespace spw::test {

int TrackerAppFixture::Run() {
  try {
    const int r = App().Run();
    App().Paint();
    return r;
  } catch (const InputExhausted&) {
    return -1;
  }
}

void TrackerAppFixture::BatchRun() {
  RunBatchNewStatistics(*Sys);
  Time.AdvanceSeconds(3600);
}

bool TrackerAppFixture::Shows(const std::string& text) const {
  for (int y = 0; y < 25; ++y)
    if (Row(y).find(text) != std::string::npos) return true;
  return false;
}

bool TrackerAppFixture::Showed(const std::string& text) const {
  for (const std::vector<std::string>& frame : Backend.Frames)
    for (const std::string& row : frame)
      if (row.find(text) != std::string::npos) return true;
  return false;
}

std::string TrackerAppFixture::Screen() const {
  std::string all;
  for (int y = 0; y < 25; ++y) all += Utf8From437(Row(y)) + "\n";
  return all;
}

std::string TrackerAppFixture::ScreenAttrs() const {
  std::string out;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      AppendAttrHex(out, Attr(x, y));
    }
    out += "\n";
  }
  return out;
}

void TrackerAppFixture::ExpectScreen(const std::string& name) const {
  ExpectGoldenFile("tracker_shell", name + ".txt", Screen());
  ExpectGoldenFile("tracker_shell", name + ".attr", ScreenAttrs());
}

std::vector<std::string> TrackerAppFixture::Windows() {
  std::vector<std::string> out;
  for (tv::View* v : App().Desk().Children()) {
    if (auto* w = dynamic_cast<tv::Window*>(v)) out.push_back(std::to_string(w->Number) + " " + w->Title);
  }
  return out;
}

}  // namespace spw::test
