#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/dos/environment.h"
#include "platform/printer/lpt1_target.h"
#include "platform/printer/printer.h"

namespace spw {

struct LpQueue;

// LPT1 on the host: SPW_LPT1 is read once, when the printer is made. A file target is
// opened for appending; a pipe target runs its command with /bin/sh -c for each job (one
// job, one pipe; closing the job waits for the command). The status of a pipe to lp asks
// the scheduler (lpstat -a) until it answers that the queue accepts jobs, and keeps that
// answer for the program's run.
class HostPrinter : public Printer {
 public:
  explicit HostPrinter(const Environment& env);
  ~HostPrinter() override;
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  uint8_t PrinterStatus(int port) override;
  PrintResult OpenJob() override;
  PrintResult Write(std::string_view bytes) override;
  PrintResult CloseJob() override;

  const Lpt1Target& Target() const { return target_; }

 private:
  bool CommandRuns();
  bool LpQueueAccepts(const LpQueue& queue);

  Lpt1Target target_;
  std::string searchPath_;
  std::optional<bool> queueAccepts_;
  int fd_ = -1;
  pid_t child_ = -1;
  bool writeFailed_ = false;
};

}  // namespace spw
