#include "tests/fuzz/fuzz_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// A single allocation above 1 GiB or a process above 3 GiB is taken for an unbounded
// allocation: the sanitizer reports it (and the case is printed) instead of the machine
// running out of memory.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size=1073741824:hard_rss_limit_mb=3072:allocator_may_return_null=0";
}
// An undefined-behaviour report ends in abort(), whose handler names the case.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }
#endif

namespace spw::test {
namespace {

// The line that names the running case, kept where a signal handler or the sanitizer's
// last words can write it without allocating.
char caseLine[512];

void WriteCaseLine() {
  if (caseLine[0] != '\0') {
    ssize_t ignored = write(STDERR_FILENO, caseLine, std::strlen(caseLine));
    (void)ignored;
  }
}

void OnHang(int) {
  static const char kHang[] = "\nfuzz: the case did not finish in time (a hang)\n";
  ssize_t ignored = write(STDERR_FILENO, kHang, sizeof kHang - 1);
  (void)ignored;
  WriteCaseLine();
  _exit(3);
}

void OnCrash(int signal) {
  WriteCaseLine();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// Installs the last words once per process.
void InstallLastWords() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::signal(SIGALRM, OnHang);
  ::signal(SIGABRT, OnCrash);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(WriteCaseLine);
#else
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(s, OnCrash);
  // Past 6 GiB of address space an allocation fails (std::bad_alloc) instead of
  // taking the machine's memory.
  rlimit limit{6ull << 30, 6ull << 30};
  setrlimit(RLIMIT_AS, &limit);
#endif
}

uint64_t NumberFromEnvironment(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

}  // namespace

FuzzPlan PlanFromEnvironment(int defaultCases) {
  FuzzPlan plan;
  plan.Seed = NumberFromEnvironment("SPW_FUZZ_SEED", plan.Seed);
  plan.Cases = static_cast<int>(NumberFromEnvironment("SPW_FUZZ_CASES", static_cast<uint64_t>(defaultCases)));
  if (std::getenv("SPW_FUZZ_CASE") != nullptr) plan.Only = static_cast<int>(NumberFromEnvironment("SPW_FUZZ_CASE", 0));
  return plan;
}

const std::vector<uint64_t>& EdgeValues() {
  static const std::vector<uint64_t> values = {
      0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 1ull << 20, 0x7FFFFFFF, 0x80000000ull,
      0xFFFFFFFFull, 0x100000000ull, 1ull << 40, 0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull,
      0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFFFFFFFFFFull};
  return values;
}

std::vector<std::string> HostileTexts() {
  return {"",
          "..",
          ".",
          "../../../../etc",
          "a/../../b",
          "/etc",
          "a//b",
          "a/./b",
          std::string("a\0b", 3),
          "\x01\x1B[2J\x07",
          "name\r\nline",
          "\xFF\xFE\x80\xC3",
          std::string(300, 'n'),
          std::string(1u << 20, 'x'),
          std::string((1u << 20) + 1, 'y'),
          std::string(70000, '/')};
}

void DamageBytes(FuzzRandom& random, std::string& bytes) {
  const int edits = 1 + static_cast<int>(random.Below(8));
  for (int i = 0; i < edits; ++i) {
    switch (random.Below(bytes.empty() ? 1 : 6)) {
      case 0: bytes.append(1 + random.Below(200), static_cast<char>(random.Below(256))); break;
      case 1: bytes[random.Below(bytes.size())] ^= static_cast<char>(1u << random.Below(8)); break;
      case 2: bytes[random.Below(bytes.size())] = static_cast<char>(random.Below(32)); break;
      case 3: {
        const size_t at = random.Below(bytes.size());
        const size_t n = std::min<size_t>(bytes.size() - at, 1 + random.Below(16));
        std::memset(bytes.data() + at, random.OneIn(2) ? 0xFF : 0x00, n);
        break;
      }
      case 4: bytes.resize(random.Below(bytes.size())); break;
      default: bytes[random.Below(bytes.size())] = static_cast<char>(random.Below(256)); break;
    }
  }
}

int RunFuzzCases(const std::string& target, const std::string& program, int defaultCases, FuzzSlice slice,
                 int hangSeconds, const std::function<FuzzCase()>& makeCase) {
  InstallLastWords();
  const FuzzPlan plan = PlanFromEnvironment(defaultCases);
  int ran = 0;
  for (int n = 0; n < plan.Cases || (plan.Only >= plan.Cases && n == plan.Only); ++n) {
    if ((plan.Only >= 0 && n != plan.Only) || n % slice.Shards != slice.Shard) continue;
    FuzzRandom random(plan.Seed, n);
    std::string mutator = "making the files", finding;
    const auto note = [&] {
      std::snprintf(caseLine, sizeof caseLine,
                    "fuzz %s: case %d (%s) of seed %llu failed; run it alone with SPW_FUZZ_SEED=%llu "
                    "SPW_FUZZ_CASE=%d <build>/%s\n",
                    target.c_str(), n, mutator.c_str(), static_cast<unsigned long long>(plan.Seed),
                    static_cast<unsigned long long>(plan.Seed), n, program.c_str());
    };
    note();
    alarm(static_cast<unsigned>(hangSeconds));
    try {
      FuzzCase one = makeCase();
      mutator = one.Mutate(random);
      note();
      finding = one.Exercise();
    } catch (const std::bad_alloc&) {
      finding = "an allocation failed (unbounded allocation)";
    } catch (const std::exception& e) {
      finding = std::string("unexpected exception: ") + e.what();
    } catch (...) {
      finding = "unexpected exception of an unknown type";
    }
    alarm(0);
    ++ran;
    if (!finding.empty()) ADD_FAILURE() << finding << "\n" << caseLine;
    caseLine[0] = '\0';
  }
  return ran;
}

}  // namespace spw::test
