#include "platform/graphics/graphics_presenter.h"

#include "platform/graphics/png_frame_saver.h"
#include "platform/graphics/terminal_presenter.h"

namespace spw {

std::unique_ptr<Presenter> MakeGraphicsPresenter(ConsoleBackend& backend, const Environment& env,
                                                 const std::string& program) {
  std::unique_ptr<Presenter> terminal = std::make_unique<TerminalPresenter>(backend, env);
  const std::string dir = env.EnvValue("SPW_PNG_DIR");
  if (dir.empty()) return terminal;
  return std::make_unique<PngFrameSaver>(std::move(terminal), dir, program);
}

}  // namespace spw
