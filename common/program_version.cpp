#include "common/command_line.h"
#include "spw_version.h"

namespace spw {

const char* const kProgramVersion = SPW_PROGRAM_VERSION;

}  // namespace spw
