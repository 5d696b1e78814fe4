#pragma once
#include <cstdint>

#include "platform/console/console.h"

namespace spw {

// Reads and drops a key when one is waiting (an extended key whole).
inline void DropWaitingKey(Console& con) {
  if (!con.KeyWaiting()) return;
  uint8_t ch = 0, scan = 0;
  con.ReadKeyWithScan(ch, scan);
}

}  // namespace spw
