#pragma once
#include <cstdint>

#include "tracker/engine/month_statistics.h"

namespace spw {

class TextScreen;
class Graphics;

// The statistics pass's screen: "Please Standby" with a progress bar filling its rectangle,
// shown again at every tenth of the way; column errors as lines of the text console.
class StandbyScreen : public MonthStatisticsProgress {
 public:
  StandbyScreen(TextScreen& screen, Graphics& graphics) : screen_(screen), g_(graphics) {}
  void Draw();
  void Reached(int64_t n, int64_t total) override;
  void ColumnError(const char* column, int position) override;

 private:
  TextScreen& screen_;
  Graphics& g_;
  int filled_ = -1;  // the bar's length drawn so far
  int shown_ = 0;    // the length last presented
};

}  // namespace spw
