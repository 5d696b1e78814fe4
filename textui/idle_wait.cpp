/*
 * Ends an idle polling pass by waiting briefly for console input.
 */
#include "textui/idle_wait.h"

#include "platform/console/console.h"

namespace spw {

void WaitForUser(Console& con) { con.WaitForInput(kIdleWaitMs); }

}  // namespace spw
