#pragma once
#include <cstdint>

#include "platform/console/console.h"
#include "textui/idle_wait.h"

namespace spw {

// Reads and drops a key when one is waiting (an extended key whole).
inline void DropWaitingKey(Console& con) {
  if (!con.Keys().KeyWaiting()) return;
  uint8_t ch = 0, scan = 0;
  con.Keys().ReadKeyWithScan(ch, scan);
}

// Waits for the next key and returns its character (0 for an extended key).
inline uint8_t NextKey(Console& con) {
  while (!con.Keys().KeyWaiting()) WaitForUser(con);
  uint8_t ch = 0, scan = 0;
  con.Keys().ReadKeyWithScan(ch, scan);
  return ch;
}

}  // namespace spw
