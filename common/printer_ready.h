#pragma once
#include <cstdint>

namespace spw {

// Parallel-port status bits of the PC BIOS printer service.
inline constexpr uint8_t kPrinterSelected = 0x10;
inline constexpr uint8_t kPrinterOutOfPaper = 0x20;
// Selected with an I/O error and nothing else: what a port without a printer reports.
inline constexpr uint8_t kPrinterNotConnected = 0x18;

// The decision both programs take before printing: the printer is selected, has paper,
// and the status is not exactly 18h.
bool PrinterReady(uint8_t status);

}  // namespace spw
