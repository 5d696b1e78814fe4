#pragma once
#include <string>
#include <string_view>

namespace spw {

// How bytes that are not UTF-8 are written in a JSON string.
enum class JsonBytes {
  Raw,              // as they are (file names of an export, as the peer tools write them)
  SurrogateEscape,  // each as \uDC80 to \uDCFF: valid JSON text; the bytes come back with
                    // the surrogate-escape decoding (Python's os.fsencode)
};

// Appends the bytes as a JSON string in double quotes: '"' and '\' escaped, control
// characters (00h-1Fh, 7Fh) as \u00XX, valid UTF-8 as it is.
void AppendJsonString(std::string& out, std::string_view bytes, JsonBytes mode);

}  // namespace spw
