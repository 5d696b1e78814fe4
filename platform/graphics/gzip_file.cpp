#include "platform/graphics/gzip_file.h"

#include <zlib.h>

namespace spw {

bool ReadGzipFile(const std::string& path, std::string& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bytes.clear();
  char buffer[16384];
  int n = 0;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  const bool ok = n == 0;
  gzclose(file);
  return ok;
}

}  // namespace spw
