#include "platform/tv/command_set.h"

namespace spw::tv {

CommandSet CommandSet::All() {
  CommandSet s;
  s.bits_.set();
  return s;
}

bool CommandSet::Has(int command) const {
  if (command < 0 || command >= kSwitchable) return true;
  return bits_.test(static_cast<size_t>(command));
}

void CommandSet::Enable(int command) {
  if (command >= 0 && command < kSwitchable) bits_.set(static_cast<size_t>(command));
}

void CommandSet::Disable(int command) {
  if (command >= 0 && command < kSwitchable) bits_.reset(static_cast<size_t>(command));
}

void CommandSet::Enable(std::initializer_list<int> commands) {
  for (int c : commands) Enable(c);
}

void CommandSet::Disable(std::initializer_list<int> commands) {
  for (int c : commands) Disable(c);
}

}  // namespace spw::tv
