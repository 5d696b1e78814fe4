#include "platform/console/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <string>
#include <thread>

namespace spw {
namespace {

// A pipe that refuses to block: the writer meets EAGAIN whenever the pipe is full, and must
// wait for the slow reader rather than drop bytes or fail.
TEST(WriteAll, WaitsOutAFullNonBlockingPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  std::string payload;
  for (int i = 0; payload.size() < 300000; ++i) payload += std::to_string(i) + ',';
  std::string received;
  std::thread reader([&] {
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
      received.append(buf, static_cast<size_t>(n));
      usleep(200);
    }
  });
  EXPECT_TRUE(WriteAll(fds[1], payload));
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(received, payload);
}

TEST(WriteAll, FailsOnAClosedReaderAndABadDescriptor) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  auto* previous = signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(WriteAll(fds[1], "x"));
  signal(SIGPIPE, previous);
  close(fds[1]);
  EXPECT_FALSE(WriteAll(-1, "x"));
  EXPECT_TRUE(WriteAll(-1, ""));  // nothing to write
}

}  // namespace
}  // namespace spw
