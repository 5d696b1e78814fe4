#pragma once

namespace spw {

inline constexpr char kChartProgramTitle[] = "Spanwicke-Survey 3.2";
inline constexpr char kAllDirectoriesTitle[] = "All Directories";
inline constexpr char kFirstLevelTitle[] = "1st Level Dirs Only";
inline constexpr char kBranchTitle[] = "Branch ";
inline constexpr char kPieExitLine[] = "Click or ESC or ENTER = Exit";
inline constexpr char kNoDriverLine[] = "cannot register bgi driver";
inline constexpr char kNeedEgaLine[] = "need EGA, VGA, or Higher for this option. Hit enter!";

}  // namespace spw
