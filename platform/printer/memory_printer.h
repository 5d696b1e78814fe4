#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/printer/printer.h"

namespace spw {

// Test double: LPT1 keeps each job's bytes in memory. The test sets LPT1's status and can
// make the next job fail to open or its writes fail after a number of bytes (a full disk).
class MemoryPrinter : public Printer {
 public:
  explicit MemoryPrinter(uint8_t lpt1Status = kPrinterOnline) : lpt1Status_(lpt1Status) {}

  uint8_t PrinterStatus(int port) override;
  PrintResult OpenJob() override;
  PrintResult Write(std::string_view bytes) override;
  PrintResult CloseJob() override;

  void SetLpt1Status(uint8_t status) { lpt1Status_ = status; }
  void FailNextOpen() { failNextOpen_ = true; }
  // Each later job takes this many bytes; the write that goes past them fails.
  void FailWritesAfter(size_t bytes) { byteLimit_ = bytes; }

  // The closed jobs, in order, each with the bytes it took.
  const std::vector<std::string>& Jobs() const { return jobs_; }
  bool JobOpen() const { return jobOpen_; }
  // The bytes of the open job so far.
  const std::string& OpenJobBytes() const { return current_; }

 private:
  uint8_t lpt1Status_;
  bool failNextOpen_ = false;
  size_t byteLimit_ = std::numeric_limits<size_t>::max();
  bool jobOpen_ = false;
  bool writeFailed_ = false;
  std::string current_;
  std::vector<std::string> jobs_;
};

}  // namespace spw
