#pragma once
#include <string>

namespace spw {

// Reads a whole gzip-compressed file (a plain file is read as it is); false when it cannot
// be opened or read.
bool ReadGzipFile(const std::string& path, std::string& bytes);

}  // namespace spw
