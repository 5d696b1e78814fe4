#include "platform/dos/code_page.h"
#include "tests/platform/tv/tv_fixture.h"

namespace spw::test {

std::string TvFixture::Screen() const {
  std::string out;
  for (int y = 0; y < 25; ++y) out += Utf8From437(Row(y)) + "\n";
  return out;
}

}  // namespace spw::test
