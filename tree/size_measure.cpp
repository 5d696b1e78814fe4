#include "tree/size_measure.h"

#include <strings.h>

#include "platform/dos/environment.h"

namespace spw {

SizeMeasure SizeMeasureFromEnvironment(const Environment& env) {
  return strcasecmp(env.EnvValue("SPW_SIZES").c_str(), "apparent") == 0 ? SizeMeasure::Length : SizeMeasure::Usage;
}

std::string SizeMeasureWords(SizeMeasure measure) {
  return measure == SizeMeasure::Usage ? "disk usage" : "file lengths";
}

}  // namespace spw
