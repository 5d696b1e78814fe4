/*
 * Hashes the rest of an open file chunk by chunk, each result seeding the next.
 */
#include "tree/file_stamp.h"

#include <vector>

#include "platform/dos/dos_file.h"
#include "tree/companion_format.h"

namespace spw {

namespace {
constexpr size_t kStampChunk = 1 << 18;
}

int StampOfFile(DosFile& file, uint64_t offset, uint64_t& hash) {
  hash = kStampSeed;
  if (int err = file.Seek(offset)) return err;
  std::vector<uint8_t> chunk(kStampChunk);
  for (;;) {
    size_t got = 0;
    if (int err = file.Read(chunk.data(), chunk.size(), got)) return err;
    hash = StampHash(chunk.data(), got, hash);
    // A short read is the end; a length that is an exact multiple of the chunk takes one more
    // read, of 0 bytes.
    if (got < chunk.size()) return 0;
  }
}

}  // namespace spw
