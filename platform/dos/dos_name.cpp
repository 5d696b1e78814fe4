/*
 * Converts file names between host UTF-8 and DOS code page 437, and compares DOS names regardless
 * of case. Names of plain ASCII pass both conversions unchanged. Comparison folds each byte
 * through a table built once, on first use.
 */
#include "platform/dos/dos_name.h"

#include <array>

#include "platform/dos/code_page.h"
#include "platform/dos/drive_system.h"

namespace spw {
namespace {

std::array<uint8_t, 256> BuildUpperTable() {
  std::array<uint8_t, 256> table{};
  // Every byte starts as itself, so digits, signs and other bytes without a capital fold to
  // themselves.
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<uint8_t>(c - 'a' + 'A');
  static constexpr std::pair<uint8_t, uint8_t> kAccented[] = {
      {129, 154}, {130, 144}, {131, 65}, {132, 142}, {133, 65}, {134, 143}, {135, 128},
      {136, 69},  {137, 69},  {138, 69}, {139, 73},  {140, 73}, {141, 73},  {145, 146},
      {147, 79},  {148, 153}, {149, 79}, {150, 85},  {151, 85}, {152, 89},  {160, 65},
      {161, 73},  {162, 79},  {163, 85}, {164, 165}};
  for (const auto& [lower, upper] : kAccented) table[lower] = upper;
  return table;
}

}  // namespace

uint8_t DosNameUpper(uint8_t ch) {
  static const std::array<uint8_t, 256> table = BuildUpperTable();
  return table[ch];
}

bool SameDosName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (DosNameUpper(static_cast<uint8_t>(a[i])) != DosNameUpper(static_cast<uint8_t>(b[i])))
      return false;
  return true;
}

bool IsPlainDosAscii(const std::string& name) {
  for (unsigned char c : name)
    if (c < 0x20 || c > 0x7E || c == '\\') return false;
  return true;
}

std::string DosNameFromHost(const std::string& hostName) {
  if (IsPlainDosAscii(hostName)) return hostName;
  std::string name = Text437FromUtf8(hostName);
  // A backslash is legal in a host name but separates DOS components, so a\b becomes a?b. That
  // name does not convert back; the entry is found again only by comparing the DOS names of a
  // directory's entries.
  for (char& c : name)
    if (c == '\\') c = '?';
  return name;
}

std::string HostNameFromDos(const std::string& dosName) {
  if (IsPlainDosAscii(dosName)) return dosName;
  std::string out;
  for (unsigned char c : dosName) {
    if (c < 0x80) {
      out += static_cast<char>(c);  // control codes in host names stay themselves
    } else {
      // Each high byte can become several UTF-8 bytes, so the result may be longer than the DOS
      // name.
      out += Utf8From437(std::string(1, static_cast<char>(c)));
    }
  }
  return out;
}

}  // namespace spw
