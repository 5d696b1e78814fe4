#include "common/task_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace spw {
namespace {

// A task stands for a node of a complete tree: Depth levels below it remain.
struct Node {
  int Depth;
};

TEST(TaskPool, RunsEveryTaskMadeOnAnyNumberOfThreads) {
  for (int threads : {1, 2, 7}) {
    std::atomic<int> ran{0};
    std::atomic<bool> workerInRange{true};
    const TaskPool<Node>::Work work = [&](Node& n, std::vector<Node>& more, int worker) {
      ++ran;
      if (worker < 0 || worker >= threads) workerInRange = false;
      if (n.Depth > 0)
        for (int i = 0; i < 3; ++i) more.push_back(Node{n.Depth - 1});
    };
    TaskPool<Node>::Run(threads, Node{6}, work, std::chrono::milliseconds(1), {});
    EXPECT_EQ(ran.load(), (2187 - 1) / 2) << threads << " threads";  // 1 + 3 + ... + 3^6 nodes
    EXPECT_TRUE(workerInRange.load()) << threads << " threads";
  }
}

TEST(TaskPool, AFailingTaskEndsThePoolAndItsErrorReachesTheCaller) {
  std::atomic<int> ran{0};
  const TaskPool<Node>::Work work = [&](Node& n, std::vector<Node>& more, int) {
    ++ran;
    if (n.Depth == 3) throw std::runtime_error("disk full");
    if (n.Depth > 0)
      for (int i = 0; i < 3; ++i) more.push_back(Node{n.Depth - 1});
  };
  EXPECT_THROW(TaskPool<Node>::Run(4, Node{10}, work, std::chrono::milliseconds(1), {}), std::runtime_error);
  EXPECT_LT(ran.load(), 1000);  // of the 88,573 nodes, the rest is dropped
}

// A failure thrown under a lock the task holds (as a walk's writer does) reaches the caller
// with the lock free again; one thrown by the tick ends the pool the same way.
TEST(TaskPool, AFailureUnderALockOrInTheTickReachesTheCallerWithTheLockFree) {
  std::mutex shared;
  const TaskPool<Node>::Work locked = [&](Node& n, std::vector<Node>& more, int) {
    std::lock_guard<std::mutex> guard(shared);
    if (n.Depth == 3) throw std::runtime_error("write failed");
    if (n.Depth > 0)
      for (int i = 0; i < 3; ++i) more.push_back(Node{n.Depth - 1});
  };
  EXPECT_THROW(TaskPool<Node>::Run(4, Node{10}, locked, std::chrono::milliseconds(1), {}), std::runtime_error);
  EXPECT_TRUE(shared.try_lock());
  shared.unlock();

  std::atomic<int> ran{0};
  const TaskPool<Node>::Work slow = [&](Node& n, std::vector<Node>& more, int) {
    ++ran;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (n.Depth > 0)
      for (int i = 0; i < 3; ++i) more.push_back(Node{n.Depth - 1});
  };
  int ticks = 0;
  const auto tick = [&] {
    if (++ticks == 2) throw std::runtime_error("screen gone");
  };
  EXPECT_THROW(TaskPool<Node>::Run(4, Node{10}, slow, std::chrono::milliseconds(1), tick), std::runtime_error);
  EXPECT_EQ(ticks, 2);
  EXPECT_LT(ran.load(), 88'573);
}

}  // namespace
}  // namespace spw
