#pragma once
#include <string>

namespace spw {

class Printer;

// The report's side of an open print job: lines in code page 437, each ended by CR LF, and
// the closing form feed. Once a write fails nothing more is sent.
class ReportPrinter {
 public:
  explicit ReportPrinter(Printer& printer) : printer_(printer) {}

  // The text (its control bytes printed as "?") and a line end.
  void Line(const std::string& text);
  void FormFeed();
  // A write of this job has failed.
  bool Failed() const { return failed_; }

 private:
  void Send(const std::string& bytes);

  Printer& printer_;
  bool failed_ = false;
};

}  // namespace spw
