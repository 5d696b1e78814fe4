#include "platform/printer/lp_queue.h"

#include <gtest/gtest.h>

#include "platform/printer/shell_command.h"

namespace spw {
namespace {

TEST(LpQueueOf, ReadsTheDestinationAndServerOfLpOnly) {
  struct Case {
    const char* Command;
    bool IsLp;
    const char* Queue;
    const char* Server;
  };
  const Case cases[] = {
      {"lp -o raw", true, "", ""},
      {"lp -d OFFICE -o raw", true, "OFFICE", ""},
      {"lp -dOFFICE", true, "OFFICE", ""},
      {"/usr/bin/lp -h 127.0.0.1:6310 -d Q -o raw", true, "Q", "127.0.0.1:6310"},
      {"lp -hprint.lan -o raw -d Q/draft", true, "Q/draft", "print.lan"},
      {"lp -o raw -d", true, "", ""},  // the value is missing: lp itself refuses
      {"lpr -P Q", false, "", ""},
      {"cat > out.prn", false, "", ""},
      {"/opt/lp/bin/send -d Q", false, "", ""},
      {"CUPS_SERVER=print.lan lp -d Q", true, "Q", ""},
      {"LANG=C", false, "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<LpQueue> queue = LpQueueOf(CommandWords(c.Command));
    ASSERT_EQ(queue.has_value(), c.IsLp) << c.Command;
    if (!queue) continue;
    EXPECT_EQ(queue->Queue, c.Queue) << c.Command;
    EXPECT_EQ(queue->Server, c.Server) << c.Command;
  }
  const LpQueue withSettings = *LpQueueOf(CommandWords("CUPS_SERVER=print.lan LPDEST=Q /usr/bin/lp -o raw"));
  EXPECT_EQ(withSettings.Program, "/usr/bin/lp");
  EXPECT_EQ(withSettings.Settings, (std::vector<std::string>{"CUPS_SERVER=print.lan", "LPDEST=Q"}));
}

TEST(LpstatBeside, SameFolderAsLp) {
  EXPECT_EQ(LpstatBeside("lp"), "lpstat");
  EXPECT_EQ(LpstatBeside("/opt/cups/bin/lp"), "/opt/cups/bin/lpstat");
}

TEST(LpstatArguments, ServerFirstThenTheQueueOrTheDefault) {
  using Args = std::vector<std::string>;
  EXPECT_EQ(LpstatArguments({"lp", "", "", {}}), (Args{"-d", "-a"}));
  EXPECT_EQ(LpstatArguments({"lp", "Q/draft", "", {}}), (Args{"-a", "Q"}));
  EXPECT_EQ(LpstatArguments({"lp", "Q", "127.0.0.1:6310", {}}), (Args{"-h", "127.0.0.1:6310", "-a", "Q"}));
  EXPECT_EQ(LpstatArguments({"lp", "", "host", {}}), (Args{"-h", "host", "-d", "-a"}));
}

TEST(QueueAcceptsJobs, ReadsTheQueuesLine) {
  const std::string accepting = "OFFICE accepting requests since Mon 01 Jan 2024 10:00:00\n";
  const std::string rejecting = "OFFICE not accepting requests since Mon 01 Jan 2024 10:00:00 -\n\tRejecting Jobs\n";
  const std::string twoQueues = "DRAFT not accepting requests since x -\n\tRejecting Jobs\n" + accepting;
  struct Case {
    std::string Output;
    const char* Queue;
    bool Accepts;
  };
  const Case cases[] = {
      {accepting, "OFFICE", true},
      {accepting, "office", true},  // queue names ignore case
      {accepting, "OFFICE/draft", true},
      {rejecting, "OFFICE", false},
      {twoQueues, "OFFICE", true},
      {twoQueues, "DRAFT", false},
      {accepting, "OFF", false},
      {"", "OFFICE", false},
      {"system default destination: OFFICE\n" + twoQueues, "", true},
      {"system default destination: DRAFT/x\n" + twoQueues, "", false},
      {"no system default destination\n" + accepting, "", false},
      {accepting, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QueueAcceptsJobs(c.Output, {"lp", c.Queue, "", {}}), c.Accepts) << c.Output << " queue " << c.Queue;
}

}  // namespace
}  // namespace spw
