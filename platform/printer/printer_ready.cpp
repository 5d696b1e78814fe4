#include "platform/printer/printer_ready.h"

namespace spw {

bool PrinterReady(uint8_t status) {
  return (status & kPrinterSelected) != 0 && (status & kPrinterOutOfPaper) == 0 &&
         status != kPrinterNotConnected;
}

}  // namespace spw
