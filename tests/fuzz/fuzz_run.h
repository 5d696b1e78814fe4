#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace spw::test {

// A bounded fuzz run: a fixed number of cases, each drawn from its own generator seeded by
// the run's seed and the case number, so any case can be run again alone. The environment
// may change the run: SPW_FUZZ_SEED (the seed), SPW_FUZZ_CASES (how many), SPW_FUZZ_CASE
// (that one case only).
struct FuzzPlan {
  uint64_t Seed = 19;
  int Cases = 0;
  int Only = -1;  // a single case, or -1 for all
};
FuzzPlan PlanFromEnvironment(int defaultCases);

// The generator of one case.
class FuzzRandom {
 public:
  FuzzRandom(uint64_t seed, int caseNumber) : engine_(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(caseNumber)) {}
  uint64_t Next() { return engine_(); }
  // 0 <= value < bound (bound > 0).
  uint64_t Below(uint64_t bound) { return engine_() % bound; }
  bool OneIn(uint64_t n) { return Below(n) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

 private:
  std::mt19937_64 engine_;
};

// The values where sizes, counts, lengths and offsets break: around the widths of every
// field and the signed limits.
const std::vector<uint64_t>& EdgeValues();
// Texts a hostile or damaged file may hold in a path or name.
std::vector<std::string> HostileTexts();

// Byte-level damage: flips, control bytes, runs of FFh or 00h, a cut, an extension.
void DamageBytes(FuzzRandom& random, std::string& bytes);

// One case: Mutate damages the files (from the case's generator) and names the mutator it
// used; Exercise runs the readers on them and says what it found, empty when they coped.
struct FuzzCase {
  std::function<std::string(FuzzRandom& random)> Mutate;
  std::function<std::string()> Exercise;
};

// The shard-th of shards slices of the plan's cases (case n belongs to slice n % shards), so
// that the slices run side by side as tests of their own.
struct FuzzSlice {
  int Shard = 0, Shards = 1;
};

// Runs the slice's cases of target (the program named is the test binary, for the line that
// tells how to run a case again). While a case runs, a crash, a sanitizer report, a hang
// (watchdog of hangSeconds) or an allocation past the limit prints the case and how to run
// it again before the process ends; a finding a case returns fails the test with the same.
// Returns the number of cases run.
int RunFuzzCases(const std::string& target, const std::string& program, int defaultCases, FuzzSlice slice,
                 int hangSeconds, const std::function<FuzzCase()>& makeCase);

}  // namespace spw::test
