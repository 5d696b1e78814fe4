/*
 * Writes a shell script into the fixture's bin/ and sets its execute bit, so that it can be run by
 * name.
 */
#include <sys/stat.h>

#include "tests/platform/printer/printer_fixture.h"

namespace spw::test {

void PrinterFixture::AddScript(const std::string& name, const std::string& body) const {
  const std::string path = Bin() + "/" + name;
  WriteHostFile(path, "#!/bin/sh\n" + body + "\n");
  chmod(path.c_str(), 0755);
}

}  // namespace spw::test
