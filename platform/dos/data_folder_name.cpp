#include "platform/dos/data_folder_name.h"

#include <cstdint>
#include <cstdio>

namespace spw {
namespace {

constexpr size_t kLongestName = 120;
constexpr size_t kKeptOfLongName = 100;

bool KeptAsItIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// FNV-1a, 64 bits.
uint64_t PathHash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string DataFolderName(char letter, const std::string& root) {
  std::string name(1, letter);
  for (unsigned char c : root) {
    if (c == '/') {
      name += '-';
    } else if (KeptAsItIs(c)) {
      name += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      name += hex;
    }
  }
  if (name.size() <= kLongestName) return name;
  char hash[18];
  std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(PathHash(root)));
  return name.substr(0, kKeptOfLongName) + hash;
}

}  // namespace spw
