#pragma once
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos/environment.h"
#include "platform/printer/host_printer.h"
#include "tests/support/temp_dir.h"

namespace spw::test {

// A folder for the printer's files and commands; printers made with a setting of SPW_LPT1
// and the process's PATH behind the folder's bin/.
class PrinterFixture : public ::testing::Test {
 protected:
  PrinterFixture() { MakeHostDir(Bin()); }

  std::string Bin() const { return dir_ / "bin"; }
  std::string In(const std::string& name) const { return dir_ / name; }

  MapEnvironment EnvWith(const std::string& lpt1) const {
    const char* path = std::getenv("PATH");
    MapEnvironment env({{"PATH", Bin() + ":" + (path ? path : "/usr/bin:/bin")}});
    if (!lpt1.empty()) env.Set("SPW_LPT1", lpt1);
    return env;
  }
  HostPrinter PrinterFor(const std::string& lpt1) const { return HostPrinter(EnvWith(lpt1)); }

  // A shell script in bin/ with the execute bit.
  void AddScript(const std::string& name, const std::string& body) const;

 private:
  TempDir dir_;
};

}  // namespace spw::test
