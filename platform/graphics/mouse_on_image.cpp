#include "platform/graphics/mouse_on_image.h"

namespace spw {

Point SurfacePixelOfMouse(const ImagePlacement& image, const MouseReport& report) {
  const bool pixels = report.PixelX >= 0 && report.PixelY >= 0 && image.CellWidth > 0 && image.CellHeight > 0;
  if (pixels) return SurfacePixelOfTerminalPixel(image, report.PixelX, report.PixelY);
  return SurfacePixelOfCell(image, report.Col, report.Row);
}

}  // namespace spw
