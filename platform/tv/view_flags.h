#pragma once
#include <cstdint>

namespace spw::tv {

// A view's state.
namespace sf {
inline constexpr uint16_t kVisible = 0x001;
inline constexpr uint16_t kCursorVis = 0x002;
inline constexpr uint16_t kCursorIns = 0x004;  // block cursor (overwrite)
inline constexpr uint16_t kShadow = 0x008;
inline constexpr uint16_t kActive = 0x010;
inline constexpr uint16_t kSelected = 0x020;
inline constexpr uint16_t kFocused = 0x040;
inline constexpr uint16_t kDragging = 0x080;
inline constexpr uint16_t kDisabled = 0x100;
inline constexpr uint16_t kModal = 0x200;
}  // namespace sf

// A view's options.
namespace of {
inline constexpr uint16_t kSelectable = 0x001;
inline constexpr uint16_t kTopSelect = 0x002;   // selecting it brings it to the front
inline constexpr uint16_t kFirstClick = 0x004;  // the click that selects it also acts
inline constexpr uint16_t kFramed = 0x008;
inline constexpr uint16_t kPreProcess = 0x010;
inline constexpr uint16_t kPostProcess = 0x020;
inline constexpr uint16_t kCenterX = 0x100;
inline constexpr uint16_t kCenterY = 0x200;
inline constexpr uint16_t kCentered = 0x300;
inline constexpr uint16_t kValidate = 0x400;
inline constexpr uint16_t kTileable = 0x800;
}  // namespace of

// How a view follows its owner's size changes.
namespace gf {
inline constexpr uint8_t kGrowLoX = 0x01;
inline constexpr uint8_t kGrowLoY = 0x02;
inline constexpr uint8_t kGrowHiX = 0x04;
inline constexpr uint8_t kGrowHiY = 0x08;
inline constexpr uint8_t kGrowAll = 0x0F;
inline constexpr uint8_t kGrowRel = 0x10;  // keeps its share of the owner
}  // namespace gf

// How a view may be dragged.
namespace dm {
inline constexpr uint8_t kDragMove = 0x01;
inline constexpr uint8_t kDragGrow = 0x02;
inline constexpr uint8_t kLimitLoX = 0x10;
inline constexpr uint8_t kLimitLoY = 0x20;
inline constexpr uint8_t kLimitHiX = 0x40;
inline constexpr uint8_t kLimitHiY = 0x80;
inline constexpr uint8_t kLimitAll = 0xF0;
}  // namespace dm

}  // namespace spw::tv
