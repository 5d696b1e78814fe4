// lpt1: LPT1 as SPW_LPT1 sets it, for the terminal tests. "lpt1 status [PORT]" prints the
// status byte of the port (default 0, LPT1) as two hex digits; "lpt1 print" sends standard
// input, unchanged, as one print job and exits 0 when the job went through, else prints the
// failure and exits 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/dos/environment.h"
#include "platform/printer/host_printer.h"

namespace {

constexpr int kUsageExit = 2;

const char* ResultName(spw::PrintResult result) {
  switch (result) {
    case spw::PrintResult::kOk: return "ok";
    case spw::PrintResult::kNoPrinter: return "no printer";
    case spw::PrintResult::kOpenFailed: return "open failed";
    case spw::PrintResult::kWriteFailed: return "write failed";
    case spw::PrintResult::kJobFailed: return "job failed";
  }
  return "?";
}

int PrintStandardInput(spw::Printer& printer) {
  const std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  spw::PrintResult result = printer.OpenJob();
  if (result == spw::PrintResult::kOk) printer.Write(bytes);
  if (result == spw::PrintResult::kOk) result = printer.CloseJob();
  if (result == spw::PrintResult::kOk) return 0;
  std::printf("%s\n", ResultName(result));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const spw::HostEnvironment env;
  spw::HostPrinter printer(env);
  if (argc >= 2 && std::strcmp(argv[1], "status") == 0) {
    std::printf("%02X\n", printer.PrinterStatus(argc >= 3 ? std::atoi(argv[2]) : spw::kLpt1));
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "print") == 0) return PrintStandardInput(printer);
  std::fprintf(stderr, "usage: lpt1 status [PORT] | lpt1 print\n");
  return kUsageExit;
}
