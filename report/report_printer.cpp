#include "report/report_printer.h"

#include "platform/printer/printer.h"
#include "report/report_text.h"

namespace spw {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kFormFeed[] = "\x0C";

}  // namespace

void ReportPrinter::Line(const std::string& text) { Send(PrintableText(text) + kLineEnd); }

void ReportPrinter::FormFeed() { Send(kFormFeed); }

void ReportPrinter::Send(const std::string& bytes) {
  if (!failed_) failed_ = printer_.Write(bytes) != PrintResult::kOk;
}

}  // namespace spw
