#pragma once
#include <string_view>

namespace spw {

// The order siblings are shown in: the bytes of the host names with ASCII letters folded
// to lower case, compared as unsigned bytes (a shorter name first when it is the start of
// the other); names equal that way go by their raw bytes. So "a", "B", "b", "c", and UTF-8
// names after every ASCII one.
bool NameBefore(std::string_view a, std::string_view b);

}  // namespace spw
