#include "platform/console/keyboard.h"

#include <tuple>

#include "platform/console/pc_keys.h"

namespace spw {

Keyboard::Key Keyboard::TakeKey() {
  auto& queue = keys_.empty() ? typeAhead_ : keys_;
  Key key = queue.front();
  queue.pop_front();
  return key;
}

bool Keyboard::KeyWaiting() {
  if (pendingScan_ >= 0) return true;
  if (!KeyQueued()) pump_.Poll();
  return KeyQueued();
}

uint8_t Keyboard::ReadKeyChar() {
  if (pendingScan_ >= 0) {
    auto s = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return s;
  }
  pump_.WaitForKey();
  auto [ch, scanCode] = TakeKey();
  if (ch == 0) pendingScan_ = scanCode;
  return ch;
}

void Keyboard::ReadKeyWithScan(uint8_t& ch, uint8_t& scanCode) {
  pump_.WaitForKey();
  std::tie(ch, scanCode) = TakeKey();
}

std::string Keyboard::StuffKeys(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (typeAhead_.size() >= kTypeAheadKeys) return text.substr(i);
    auto ch = static_cast<uint8_t>(text[i]);
    typeAhead_.emplace_back(ch, ScanCodeOfChar(ch));
  }
  return {};
}

}  // namespace spw
