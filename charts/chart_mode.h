#pragma once

namespace spw {

// Which directories a pie chart shows.
enum class ChartMode { AllDirectories, FirstLevel, Branch };

}  // namespace spw
