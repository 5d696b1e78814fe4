#pragma once

namespace spw {

// The graphs' own texts.
inline constexpr char kGraphNoDriverLine[] = "cannot register bgi driver";
inline constexpr char kGraphInitFailedText[] = "Unable to initialize Graphics Adapter - ";
inline constexpr char kGraphNeedVgaLine[] = "This program requires a VGA monitor or better...";
inline constexpr char kGraphHitEnterLine[] = "Hit ENTER to continue.";

inline constexpr char kTrendTitle[] = "SPWK Track";
inline constexpr char kLegendAdditions[] = "File Additions";
inline constexpr char kLegendGrowth[] = "Existing File Growth";
inline constexpr char kLegendPrevious[] = "Previous - Deletions &";
inline constexpr char kLegendShrinkage[] = "           Shrinkage";

}  // namespace spw
