#pragma once
#include <cstdint>
#include <string>

#include "common/saturating_sum.h"

namespace spw {

class Environment;

// What the disk map's sizes measure: the space files take on the disk (allocated blocks, as
// du counts it), or their lengths (what ls -l shows, SPW_SIZES=apparent).
enum class SizeMeasure : uint8_t { Usage, Length };

// Both measures of one directory or entry.
struct SizePair {
  uint64_t Usage = 0;
  uint64_t Length = 0;

  SizePair& operator+=(const SizePair& other) {
    Usage = SaturatingAdd(Usage, other.Usage);
    Length = SaturatingAdd(Length, other.Length);
    return *this;
  }
  uint64_t Of(SizeMeasure measure) const { return measure == SizeMeasure::Usage ? Usage : Length; }
  bool operator==(const SizePair&) const = default;
};

// The measure SPW_SIZES asks for: "apparent" (any case) gives lengths, anything else disk usage.
SizeMeasure SizeMeasureFromEnvironment(const Environment& env);

// The word the tree screen shows for the measure of its map: "disk usage", "file lengths".
std::string SizeMeasureWords(SizeMeasure measure);

}  // namespace spw
