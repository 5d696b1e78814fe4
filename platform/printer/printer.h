#pragma once
#include <cstdint>
#include <string_view>

#include "platform/printer/printer_status.h"

namespace spw {

// Outcome of a printer operation; anything but kOk is a failure the caller reports.
enum class PrintResult {
  kOk,
  kNoPrinter,    // LPT1 names no target
  kOpenFailed,   // the file cannot be opened, the command cannot be started, or a job is open
  kWriteFailed,  // a write failed (disk full, the command ended early) or no job is open
  kJobFailed,    // the file could not be closed, or the command ended with an error
};

// LPT1 as the programs print to it. Output is bytes, passed on unchanged: code page 437
// text with the CR LF line ends and form feeds (0Ch) the caller writes.
class Printer {
 public:
  virtual ~Printer() = default;
  // Status byte of port 0-2 (LPT1-LPT3), bits as in printer_status.h.
  virtual uint8_t PrinterStatus(int port) = 0;
  // One print job: open, any number of writes, close.
  virtual PrintResult OpenJob() = 0;
  // After a failed write the job takes nothing more; later writes fail too.
  virtual PrintResult Write(std::string_view bytes) = 0;
  // Ends the job. kOk only when every byte of it went out and the target took the job;
  // after a failed write, kWriteFailed. Without an open job, kOk.
  virtual PrintResult CloseJob() = 0;
};

}  // namespace spw
