#pragma once
#include "tracker/ui/data_directory_question.h"

namespace spw::tv {
class Application;
}

namespace spw {

// The question about a missing data directory as the windowed tracker asks it: the
// "Confirm" dialog on the desktop and, after a refusal, the information message box.
class AppDataDirectoryQuestion : public DataDirectoryQuestion {
 public:
  explicit AppDataDirectoryQuestion(tv::Application& app) : app_(app) {}
  bool Ask() override;
  void Refused() override;

 private:
  tv::Application& app_;
};

}  // namespace spw
