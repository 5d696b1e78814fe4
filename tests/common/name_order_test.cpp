#include "common/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace spw {
namespace {

TEST(NameOrder, FoldsAsciiCaseThenRawBytes) {
  struct Case {
    const char* A;
    const char* B;
    bool Before;
  };
  for (const Case& c : std::vector<Case>{
           {"a", "B", true},          // case folded: a < b
           {"B", "a", false},
           {"B", "b", true},          // equal folded: raw bytes, upper case first
           {"b", "B", false},
           {"abc", "ABD", true},
           {"ab", "abc", true},       // a prefix first
           {"Zeta", "\xC3\xA9t\xC3\xA9", true},  // UTF-8 after every ASCII letter
           {"_x", "a", true},         // '_' (5Fh) before the folded letters (61h...)
           {"Z", "_", false},         // "Z" folds to "z" (7Ah), after "_"
           {"same", "same", false},
       }) {
    SCOPED_TRACE(std::string(c.A) + " / " + c.B);
    EXPECT_EQ(NameBefore(c.A, c.B), c.Before);
  }
  std::vector<std::string> etc{"xdg", "rc2.d", "selinux", "ld.so.conf.d", "X11", "Rc1.d"};
  std::sort(etc.begin(), etc.end(), [](const std::string& a, const std::string& b) { return NameBefore(a, b); });
  EXPECT_EQ(etc, (std::vector<std::string>{"ld.so.conf.d", "Rc1.d", "rc2.d", "selinux", "X11", "xdg"}));
}

}  // namespace
}  // namespace spw
