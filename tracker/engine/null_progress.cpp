#include "tracker/engine/null_progress.h"

#include <cstdio>

namespace spw {

void NullProgress::WalkFileMissing(const std::string& message) { std::printf("%s\n", message.c_str()); }

}  // namespace spw
