#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/clock.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/environment.h"
#include "platform/dos/launcher.h"
#include "platform/dos/local_time_cache.h"
#include "platform/dos/program_failure.h"

namespace spw {
namespace {

TEST(DosDates, PackingAndClamping) {
  const struct {
    DosDateTime t;
    uint16_t date, time;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
      {{2024, 2, 29, 13, 45, 59}, ((44) << 9) | (2 << 5) | 29, (13 << 11) | (45 << 5) | 29},
      {{2107, 12, 31, 23, 59, 58}, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
      {{1979, 12, 31, 23, 59, 59}, 0x0021, 0x0000},                                 // clamped up
      {{2200, 6, 1, 12, 0, 0}, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},  // down
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackDosDate(c.t), c.date) << c.t.Year;
    EXPECT_EQ(PackDosTime(c.t), c.time) << c.t.Year;
  }
  const DosDateTime back = UnpackDosDateTime(((44) << 9) | (2 << 5) | 29, (13 << 11) | (45 << 5) | 29);
  EXPECT_EQ(back.Year, 2024);
  EXPECT_EQ(back.Month, 2);
  EXPECT_EQ(back.Day, 29);
  EXPECT_EQ(back.Second, 58);
  EXPECT_EQ(back.DayOfWeek, 4);  // a Thursday
}

TEST(Clock, ParsesStartTextAndKeepsFixedTime) {
  DosDateTime t;
  EXPECT_TRUE(ParseClockText("2031-07-04 09:08:07", t));
  EXPECT_EQ(t.Year, 2031);
  EXPECT_EQ(t.Second, 7);
  for (const char* bad : {"", "2031-07-04", "2031-13-01 00:00:00", " 2031-07-04 09:08:07", "2031-07-04 +9:08:07", "2031-02-29 00:00:00",
                          "2031-07-04 24:00:00", "2031-07-04 09:08:07x"})
    EXPECT_FALSE(ParseClockText(bad, t)) << bad;

  FixedClock fixed({2000, 2, 29, 23, 59, 59});
  fixed.AdvanceSeconds(1);
  const DosDateTime now = fixed.Now();
  EXPECT_EQ(now.Month, 3);
  EXPECT_EQ(now.Day, 1);
  EXPECT_EQ(now.Hour, 0);
  EXPECT_EQ(now.DayOfWeek, 3);

  HostClock started("1999-12-31 23:59:00");
  const DosDateTime s = started.Now();
  EXPECT_EQ(s.Year, 1999);
  EXPECT_EQ(s.Day, 31);
}

TEST(Clock, CachedLocalTimeAgreesWithLocaltime) {
  for (int64_t t : {0LL, 315532800LL, 951782399LL, 1711846800LL, 1711850400LL, 1729990800LL,
                    4354819199LL, 1700000000LL}) {
    const DosDateTime a = LocalFromEpoch(t), b = LocalFromEpochCached(t);
    EXPECT_EQ(PackDosDate(a), PackDosDate(b)) << t;
    EXPECT_EQ(PackDosTime(a), PackDosTime(b)) << t;
    EXPECT_EQ(a.DayOfWeek, b.DayOfWeek) << t;
  }
}

// In zones with summer time, half-hour offsets and changes of rule over the years, every
// time stamp from 1902 to 2040 converts as localtime_r converts it, the seconds on both
// sides of each change included. Each zone in a process of its own (the offsets are learnt
// once per process).
TEST(Clock, CachedLocalTimeAgreesWithLocaltimeInEveryZone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* zone : {"Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe", "Asia/Kathmandu"}) {
    const auto sweep = [zone] {
      setenv("TZ", zone, 1);
      const auto same = [](int64_t t) {
        const DosDateTime a = LocalFromEpoch(t), b = LocalFromEpochCached(t);
        return PackDosDate(a) == PackDosDate(b) && PackDosTime(a) == PackDosTime(b) && a.DayOfWeek == b.DayOfWeek;
      };
      long previous = 0;
      for (int64_t t = -2145916800LL; t < 2208988800LL; t += 10007) {
        if (!same(t)) _exit(1);
        const DosDateTime a = LocalFromEpoch(t);
        const long inDay = a.Hour * 3600L + a.Minute * 60L + a.Second;
        const long offset = ((inDay - (t % 86400 + 86400) % 86400) % 86400 + 86400 + 43200) % 86400;
        if (offset != previous) {
          for (int64_t u = t - 10007; u <= t; u += 1) {
            if (!same(u)) _exit(2);
          }
        }
        previous = offset;
      }
      _exit(0);
    };
    EXPECT_EXIT(sweep(), ::testing::ExitedWithCode(0), "") << zone;
  }
}

TEST(Environment, NamesAndSearchPath) {
  MapEnvironment env(std::map<std::string, std::string>{{"SPWBR", "less"}});
  EXPECT_EQ(env.EnvValue("spwbr"), "less");
  EXPECT_EQ(env.EnvValue("SPWBR="), "less");
  EXPECT_EQ(env.EnvValue("NONE"), "");
  setenv("SPW_TEST_VAR", "v1", 1);
  HostEnvironment host;
  EXPECT_EQ(host.EnvValue("spw_test_var="), "v1");
  EXPECT_EQ(SplitSearchPath("/bin::/usr/bin:"),
            (std::vector<std::string>{"/bin", ".", "/usr/bin", "."}));
  EXPECT_EQ(SplitSearchPath("/x"), std::vector<std::string>{"/x"});
}

TEST(Launcher, ExitCodesAndMissingPrograms) {
  HostLauncher launcher;
  int code = -1;
  EXPECT_EQ(launcher.Run("sh", {"-c", "exit 7"}, code), kDosOk);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(launcher.Run("/bin/true", {}, code), kDosOk);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(launcher.Run("sh", {"-c", "test \"$1\" = \"a b\" || exit 3", "sh", "a b"}, code), kDosOk);
  EXPECT_EQ(code, 0);  // arguments pass unsplit, no shell in between
  // Ctrl+C at the terminal reaches the whole group: the waiting program ignores it.
  EXPECT_EQ(launcher.Run("sh", {"-c", "kill -INT $PPID; exit 4"}, code), kDosOk);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(launcher.Run("sh", {"-c", "kill -INT $$"}, code), kDosOk);
  EXPECT_EQ(code, 128 + 2);  // the child itself still gets the default action
  EXPECT_EQ(launcher.Run("no-such-program-spw", {}, code), kDosFileNotFound);
  EXPECT_EQ(launcher.Run("/no/such/program", {}, code), kDosFileNotFound);
  EXPECT_EQ(launcher.Run("/etc/passwd", {}, code), kDosAccessDenied);
}

}  // namespace
}  // namespace spw

namespace spw {
namespace {

// The entry point's one catch: each failure written on standard error as the program ends
// on it, with its exit code; work that ends normally gives its own code and writes nothing.
TEST(ProgramFailures, EachEndsWithItsTextAndExitCode) {
  struct Case {
    std::function<int()> Run;
    int Code;
    std::string Text;
  };
  const std::vector<Case> cases = {
      {[]() -> int { throw IoFailure{101, "C:\\SPW32.TRE", {}}; }, 101, "Runtime error 101\n"},
      {[]() -> int { throw Fatal{{"one", "two"}, 75}; }, 75, "one\ntwo\n"},
      {[]() -> int { throw Fatal{{}, 1}; }, 1, ""},
      {[] { return 4; }, 4, ""},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const int code = CatchProgramFailures(c.Run);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.Text);
    EXPECT_EQ(code, c.Code);
  }
}

}  // namespace
}  // namespace spw
