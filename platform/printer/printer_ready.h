#pragma once
#include <cstdint>

#include "platform/printer/printer_status.h"

namespace spw {

// The decision both programs take before printing: the printer is selected, has paper,
// and the status is not exactly 18h.
bool PrinterReady(uint8_t status);

}  // namespace spw
