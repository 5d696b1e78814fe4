#include "platform/console/terminal_answers.h"

namespace spw {
namespace {

constexpr char kEsc = '\x1b';

bool IsCsiParameterOrIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x3F; }

// The end (one past) of a CSI answer starting at start, or npos.
size_t CsiAnswerEnd(const std::string& bytes, size_t start) {
  size_t i = start + 2;
  while (i < bytes.size() && IsCsiParameterOrIntermediate(static_cast<unsigned char>(bytes[i]))) ++i;
  if (i >= bytes.size()) return std::string::npos;
  const char final = bytes[i];
  return final == 'c' || final == 'y' || final == 't' ? i + 1 : std::string::npos;
}

// The end (one past the ST) of an APC or DCS string starting at start, or npos.
size_t StringAnswerEnd(const std::string& bytes, size_t start) {
  const size_t st = bytes.find("\x1b\\", start + 2);
  return st == std::string::npos ? st : st + 2;
}

}  // namespace

bool TakeTerminalAnswer(std::string& bytes, std::string& reply) {
  for (size_t start = bytes.find(kEsc); start != std::string::npos; start = bytes.find(kEsc, start + 1)) {
    if (start + 1 >= bytes.size()) return false;
    const char kind = bytes[start + 1];
    size_t end = std::string::npos;
    if (kind == '[') end = CsiAnswerEnd(bytes, start);
    if (kind == '_' || kind == 'P') end = StringAnswerEnd(bytes, start);
    if (end == std::string::npos) continue;
    reply = bytes.substr(start, end - start);
    bytes.erase(start, end - start);
    return true;
  }
  return false;
}

bool IsDeviceAttributes(const std::string& reply) {
  return reply.size() >= 4 && reply.compare(0, 3, "\x1b[?") == 0 && reply.back() == 'c';
}

}  // namespace spw
