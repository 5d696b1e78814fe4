/*
 * Feeds scripted keys to the text dialog, then checks the returned answer, the box as last
 * presented and the console left behind.
 */
#include <gtest/gtest.h>

#include "tests/tracker/engine/engine_fixture.h"
#include "tracker/engine/data_directory_question.h"

namespace spw::test {
namespace {

TEST(TextDataDirectoryQuestion, OkCancelAndTheRefusalMessage) {
  struct KeyCase {
    std::string Keys;
    bool Answer;
  };
  // Tab followed by Enter gives false where Enter alone gives true, so the Tab must move the
  // choice off Ok.
  for (const KeyCase& c : {KeyCase{"\r", true}, KeyCase{"o", true}, KeyCase{"\x1b", false}, KeyCase{"\t\r", false},
                           KeyCase{"c", false}}) {
    EngineFixture f;
    TextDataDirectoryQuestion q(f.Con);
    f.Backend.PushText(c.Keys);
    EXPECT_EQ(q.Ask(), c.Answer) << c.Keys;
    // The last presented frame still shows the box after Ask has returned, while the console's own
    // rows are already blank again.
    const std::vector<std::string>& shown = f.Backend.Frames.back();
    // The top border fills exactly 40 columns: 5 + 10 + 9 + 15 + 1.
    EXPECT_EQ(shown[7].substr(20, 40), "\xC9\xCD[\xFE]" + std::string(10, '\xCD') + " Confirm " + std::string(15, '\xCD') + "\xBB");
    EXPECT_NE(shown[10].find("I will now create a Directory named"), std::string::npos);
    EXPECT_NE(shown[12].find("\\SPWK"), std::string::npos);
    EXPECT_NE(shown[17].find(" Ok "), std::string::npos);
    EXPECT_NE(shown[17].find(" Cancel "), std::string::npos);
    EXPECT_EQ(f.Con.RowText(8), std::string(80, ' '));  // the screen is restored
  }
  EngineFixture f;
  TextDataDirectoryQuestion q(f.Con);
  f.Backend.PushText("\r");
  q.Refused();
  const std::vector<std::string>& shown = f.Backend.Frames.back();
  EXPECT_NE(shown[10].find("Cannot run without a Data Directory."), std::string::npos);
  EXPECT_NE(shown[11].find("You must create a \"\\SPWK\" Directory to run this program. Try again."), std::string::npos);
}

}  // namespace
}  // namespace spw::test
