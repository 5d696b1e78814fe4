#pragma once
#include <string>

namespace spw {

// Result codes of the graphics operations: 0, or negative.
inline constexpr int kGraphicsOk = 0;
inline constexpr int kGraphicsNotOpen = -1;       // an operation before OpenGraphics
inline constexpr int kGraphicsFontNotFound = -8;  // a font file is missing (the driver is not registered)
inline constexpr int kGraphicsError = -11;        // an argument out of range (such as a fill pattern)
inline constexpr int kGraphicsBadFont = -14;      // a font number the surface does not have

// A one-line message for the code.
std::string GraphicsErrorText(int code);

}  // namespace spw
