#include "charts/pie_geometry.h"

#include "platform/graphics/adapter.h"

namespace spw {

PieGeometry PieGeometryFor(int adapter) {
  if (adapter >= kAdapterEga && adapter <= kAdapterEgaMono) return {{230, 180}, 150, 265, {{10, 30}, {450, 340}}, {{1, 1}, {639, 349}}};
  return {{230, 250}, 170, 300, {{10, 30}, {450, 470}}, {{1, 1}, {639, 479}}};
}

}  // namespace spw
