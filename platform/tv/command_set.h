#pragma once
#include <bitset>
#include <initializer_list>

namespace spw::tv {

// The commands that are enabled. Commands 0-255 can be switched; higher ones are always on.
class CommandSet {
 public:
  static constexpr int kSwitchable = 256;
  // Every switchable command enabled.
  static CommandSet All();

  bool Has(int command) const;
  void Enable(int command);
  void Disable(int command);
  void Enable(std::initializer_list<int> commands);
  void Disable(std::initializer_list<int> commands);
  bool operator==(const CommandSet&) const = default;

 private:
  std::bitset<kSwitchable> bits_;
};

}  // namespace spw::tv
