#pragma once
#include <cstdint>

namespace spw {

// Status bits of the PC BIOS parallel-port service.
inline constexpr uint8_t kPrinterNotBusy = 0x80;
inline constexpr uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr uint8_t kPrinterSelected = 0x10;
inline constexpr uint8_t kPrinterIoError = 0x08;

// Selected with an I/O error and nothing else: what a port without a printer reports.
inline constexpr uint8_t kPrinterNotConnected = kPrinterSelected | kPrinterIoError;
// LPT1 whose target takes output: selected, not busy.
inline constexpr uint8_t kPrinterOnline = kPrinterNotBusy | kPrinterSelected;
// A port whose target cannot be written to: I/O error, not selected.
inline constexpr uint8_t kPrinterOffline = kPrinterIoError;
// What a port number outside LPT1-LPT3 reports: no bit set.
inline constexpr uint8_t kNoPortStatus = 0x00;

// Port numbers as the parallel-port service counts them: 0 is LPT1.
inline constexpr int kLpt1 = 0;
inline constexpr int kPrinterPortCount = 3;

// The status of a port other than LPT1: LPT2 and LPT3 have no target.
constexpr uint8_t OtherPortStatus(int port) {
  return port > kLpt1 && port < kPrinterPortCount ? kPrinterOffline : kNoPortStatus;
}

}  // namespace spw
