#pragma once

namespace spw {

class Console;
class DriveSystem;
class Clock;
class Environment;
class Launcher;

// The services the programs reach the host through: the console, the drives and
// files, the clock, the environment and program launch. Built by the entry points from
// the host layers, and by tests from the headless console, a temporary drive and a fixed
// clock.
struct System {
  Console& Con;
  DriveSystem& Drives;
  const Clock& Time;
  const Environment& Env;
  Launcher& Exec;
};

}  // namespace spw
