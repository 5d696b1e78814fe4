#include "platform/graphics/graphics_error.h"

namespace spw {

std::string GraphicsErrorText(int code) {
  switch (code) {
    case kGraphicsOk:
      return "No error";
    case kGraphicsNotOpen:
      return "Graphics not initialized";
    case kGraphicsFontNotFound:
      return "Font file not found";
    case kGraphicsError:
      return "Graphics error (invalid argument)";
    case kGraphicsBadFont:
      return "Invalid font number";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

}  // namespace spw
