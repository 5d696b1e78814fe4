#pragma once

namespace spw {

// Whether someone is at the screen to answer a question or acknowledge a message, or the
// run goes on alone (from a scheduler).
enum class Attendance { Attended, Unattended };

}  // namespace spw
