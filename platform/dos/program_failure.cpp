#include "platform/dos/program_failure.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace spw {
namespace {

// Standard output first (what the program wrote there comes before the failure), then the
// text on standard error in one write.
void WriteFailure(const std::string& text) {
  std::fflush(stdout);
  ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  (void)ignored;
}

}  // namespace

int CatchProgramFailures(const std::function<int()>& run) {
  // A write past the file-size limit (ulimit -f) fails with EFBIG and is reported as any
  // other failed write, instead of the signal ending the program without a word.
  signal(SIGXFSZ, SIG_IGN);
  try {
    return run();
  } catch (const IoFailure& failure) {
    std::string text = "Runtime error " + std::to_string(failure.Code) + "\n";
    if (!failure.File.empty() && !failure.Reason.empty()) text += failure.File + ": " + failure.Reason + "\n";
    WriteFailure(text);
    return failure.Code;
  } catch (const Fatal& fatal) {
    std::string text;
    for (const std::string& line : fatal.Lines) text += line + "\n";
    WriteFailure(text);
    return fatal.ExitCode;
  }
}

}  // namespace spw
