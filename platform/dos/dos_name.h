#pragma once
#include <cstdint>
#include <string>

namespace spw {

// Upper case of a code page 437 character by the DOS case table (a-z, and the accented
// letters to their capitals or plain letters).
uint8_t DosNameUpper(uint8_t ch);
// Two DOS names equal regardless of case.
bool SameDosName(const std::string& a, const std::string& b);
// True when every byte is printable ASCII other than "\" (the host name is then its own
// DOS name).
bool IsPlainDosAscii(const std::string& name);

}  // namespace spw
