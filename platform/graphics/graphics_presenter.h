#pragma once
#include <memory>
#include <string>

#include "platform/console/console_backend.h"
#include "platform/dos/environment.h"
#include "platform/graphics/presenter.h"

namespace spw {

// The presenter of a program's graphics: the terminal of the console backend, and with
// SPW_PNG_DIR=DIR also every frame saved as DIR/<program>-NNNN.png (program: spwk or spwtrk).
std::unique_ptr<Presenter> MakeGraphicsPresenter(ConsoleBackend& backend, const Environment& env,
                                                 const std::string& program);

}  // namespace spw
