// Times the tree screen's redraw: 50 PgDn on a tree-map, each screen drawn into the cells and
// turned into terminal output as the terminal backend does (the bytes are counted, not sent).
//   redraw_bench DRIVE_ROOT DATA_FOLDER [RUNS]
// The tree-map (and its companion) must already be in DATA_FOLDER (spwk --build).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "apps/program_names.h"
#include "browser/spwk_program.h"
#include "browser/tree_commands.h"
#include "platform/console/console.h"
#include "platform/console/frame_renderer.h"
#include "platform/console/pc_keys.h"
#include "platform/dos/clock.h"
#include "platform/dos/drive_system.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/system.h"

namespace {

using WallClock = std::chrono::steady_clock;
constexpr int kPageDowns = 50;

// A console backend that plays the keys and renders every frame for an 80 x 25 terminal, as
// the terminal backend does (without writing the bytes anywhere).
class RenderingBackend : public spw::ConsoleBackend {
 public:
  void Present(const spw::ScreenFrame& frame) override {
    Bytes += renderer_.Render(frame).size();
    ++Presents;
  }
  bool NextEvent(spw::InputEvent& ev, int) override {
    if (keys_.empty()) return false;
    if (first_ == WallClock::time_point{}) first_ = WallClock::now();
    ev = keys_.front();
    keys_.pop_front();
    if (keys_.empty()) last_ = WallClock::now();
    return true;
  }
  void Bell() override {}
  void Sleep(int) override {}
  bool HasMouse() const override { return false; }
  void Restore() override {}
  void Push(uint8_t ch, uint8_t scan) { keys_.push_back(spw::KeyEvent(ch, scan)); }
  double Ms() const { return std::chrono::duration<double, std::milli>(last_ - first_).count(); }
  size_t Bytes = 0;
  int Presents = 0;

 private:
  spw::FrameRenderer renderer_;
  std::deque<spw::InputEvent> keys_;
  WallClock::time_point first_{}, last_{};
};

class NoCommands : public spw::TreeCommands {
 public:
  spw::CommandOutcome Run(spw::TreeCommand, const spw::CommandInput&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace spw;
  if (argc < 3) {
    std::fprintf(stderr, "usage: redraw_bench DRIVE_ROOT DATA_FOLDER [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  MapEnvironment env;
  DriveEntry drive;
  drive.Letter = 'C';
  drive.Root = argv[1];
  drive.Data = argv[2];
  drive.Size = 1'000'000'000'000;
  drive.Free = 500'000'000'000;
  DriveSystem drives({drive}, env, kDataFolder);
  drives.SetCurrentDrive('C');
  FixedClock time(DosDateTime{2024, 3, 5, 10, 20, 30});
  HostLauncher exec;
  std::vector<double> ms;
  size_t bytes = 0;
  for (int run = 0; run < runs; ++run) {
    RenderingBackend backend;
    Console con(backend);
    System sys{con, drives, time, env, exec};
    NoCommands commands;
    backend.Push(0, scan::kHome);  // the clock starts at the first key, the screen drawn
    for (int i = 0; i < kPageDowns; ++i) backend.Push(0, scan::kPgDn);
    backend.Push(0x1B, scan::kEsc);
    RunSpwk(sys, commands, std::nullopt);
    ms.push_back(backend.Ms());
    bytes = backend.Bytes;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%d PgDn: %.2f ms (median of %d; best %.2f, worst %.2f), %zu bytes of terminal output\n", kPageDowns,
              ms[ms.size() / 2], runs, ms.front(), ms.back(), bytes);
  return 0;
}
