#include "platform/printer/printer_ready.h"

#include <gtest/gtest.h>

namespace spw {
namespace {

TEST(PrinterReady, SelectedWithPaperAndNotTheNoPrinterStatus) {
  struct Case {
    uint8_t Status;
    bool Ready;
  };
  const Case cases[] = {
      {0x90, true},   // selected, not busy: what an open printer target reports
      {0x10, true},   // selected only
      {0xD0, true},   // selected, acknowledged, not busy
      {0x18, false},  // selected with I/O error, nothing else: no printer
      {0x98, true},   // the same with "not busy" is another status
      {0x08, false},  // I/O error, not selected: a target that cannot be opened
      {0x30, false},  // selected but out of paper
      {0xB0, false},
      {0x00, false},
      {0x80, false},  // not busy, not selected
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterReady(c.Status), c.Ready) << int(c.Status);
}

}  // namespace
}  // namespace spw
