#include "platform/graphics/adapter.h"

#include <cctype>
#include <string>

namespace spw {

int DetectAdapter(const Environment& env) {
  std::string name = env.EnvValue("SPW_ADAPTER");
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "cga") return kAdapterCga;
  if (name == "mcga") return kAdapterMcga;
  if (name == "ega") return kAdapterEga;
  return kAdapterVga;
}

ScreenSize ScreenSizeOf(int adapter) {
  switch (adapter) {
    case kAdapterCga:
      return {640, 200};
    case kAdapterEga:
    case kAdapterEga64:
    case kAdapterEgaMono:
      return {640, 350};
    default:
      return {640, 480};
  }
}

}  // namespace spw
