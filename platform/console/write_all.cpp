#include "platform/console/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace spw {
namespace {

constexpr int kBlockedWaitMs = 1000;

// Waits until the descriptor takes bytes again; false when it does not in time.
bool WaitWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    const int n = poll(&p, 1, kBlockedWaitMs);
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t w = write(fd, p, left);
    if (w >= 0) {
      p += w;
      left -= static_cast<size_t>(w);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitWritable(fd)) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace spw
