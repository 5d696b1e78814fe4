#pragma once
#include <string>

namespace spw {

// The primary device attributes query (CSI c): every terminal answers it (CSI ? Ps ; ... c),
// so sent after other queries it marks the end of their answers.
inline constexpr const char* kDeviceAttributesQuery = "\x1b[c";

// Takes the first whole terminal answer out of bytes into reply: a CSI sequence ending in c, y
// or t (device attributes, mode reports, window reports; no key or mouse sequence ends so),
// or an APC or DCS string ended by ST (graphics and version answers). False when bytes hold
// none; what else they hold is keyboard and mouse input, left in place.
bool TakeTerminalAnswer(std::string& bytes, std::string& reply);

// Whether an answer is the device attributes' (CSI ? ... c).
bool IsDeviceAttributes(const std::string& reply);

}  // namespace spw
