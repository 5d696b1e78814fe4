#include "platform/printer/memory_printer.h"

#include <algorithm>
#include <utility>

namespace spw {

uint8_t MemoryPrinter::PrinterStatus(int port) { return port == kLpt1 ? lpt1Status_ : OtherPortStatus(port); }

PrintResult MemoryPrinter::OpenJob() {
  if (jobOpen_) return PrintResult::kOpenFailed;
  if (failNextOpen_) {
    failNextOpen_ = false;
    return PrintResult::kOpenFailed;
  }
  jobOpen_ = true;
  writeFailed_ = false;
  current_.clear();
  return PrintResult::kOk;
}

PrintResult MemoryPrinter::Write(std::string_view bytes) {
  if (!jobOpen_ || writeFailed_) return PrintResult::kWriteFailed;
  const size_t room = byteLimit_ - std::min(byteLimit_, current_.size());
  current_.append(bytes.substr(0, room));
  writeFailed_ = bytes.size() > room;
  return writeFailed_ ? PrintResult::kWriteFailed : PrintResult::kOk;
}

PrintResult MemoryPrinter::CloseJob() {
  if (!jobOpen_) return PrintResult::kOk;
  jobOpen_ = false;
  jobs_.push_back(std::move(current_));
  current_.clear();
  return writeFailed_ ? PrintResult::kWriteFailed : PrintResult::kOk;
}

}  // namespace spw
