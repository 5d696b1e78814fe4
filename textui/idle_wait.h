#pragma once

namespace spw {

class Console;

// How long a polling loop waits for the next key or mouse event when a pass found nothing
// to do; input ends the wait at once, so this only bounds how long the loop sleeps.
inline constexpr int kIdleWaitMs = 50;

// The end of a polling pass that found nothing: waits (up to kIdleWaitMs) for the user
// instead of polling again at once. What arrives is taken in for the next pass.
void WaitForUser(Console& con);

}  // namespace spw
