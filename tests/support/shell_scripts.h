#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console/type_ahead.h"

// What the tests of the shell hand-off share: files written and read whole, a folder of a
// test's own, a stand-in program, and the hostile names they try.
namespace spw::test {

// Names a program in the drill-down may have: quotes, line ends, control bytes, expansions.
inline const std::vector<std::string> kHostileNames = {
    "it's there",
    "x\001';cd;touch PWNED;#",
    "e\n$(touch INJ) #",
    "`touch INJ`",
    "q\"$(touch INJ)\"'\\''x",
    "bang!! !-1 !x",
    "tab\tcr\rend\n",
    "\xc3\xa9'\\",
    "$'\\n'${IFS}$((1))",
    "-n",
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// A folder of its own for each test, made empty, removed at the end (named without the
// process id: a death test's child runs the test again and must find the same folder).
struct ScratchFolder {
  // NAME and a mark of the test program's own path: the same for a death test's re-run of
  // the program, another for the same test in another build running at the same time.
  explicit ScratchFolder(const std::string& name)
      : Path(::testing::TempDir() + name + "-" + std::to_string(std::hash<std::string>{}(OwnProgram()))) {
    std::system(("rm -rf " + ShellQuote(Path) + " && mkdir -p " + ShellQuote(Path)).c_str());
  }
  ~ScratchFolder() { std::system(("rm -rf " + ShellQuote(Path)).c_str()); }
  static std::string OwnProgram() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
  }
  std::string Path;
};

// A program of that name in dir that writes its folder and its arguments, one a line, to out.
inline void MakeRecordingProgram(const std::string& dir, const std::string& name, const std::string& out) {
  WriteText(dir + "/" + name, "#!/bin/sh\npwd > " + ShellQuote(out) + "\nprintf '%s\\n' \"$@\" >> " +
                                  ShellQuote(out) + "\n");
  ASSERT_EQ(chmod((dir + "/" + name).c_str(), 0700), 0);
}

inline bool NothingInjected(const std::string& base) {
  return std::system(("test -z \"$(find " + ShellQuote(base) + " -name INJ -o -name PWNED)\"").c_str()) == 0;
}

}  // namespace spw::test
