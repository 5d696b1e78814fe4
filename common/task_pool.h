#pragma once
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace spw {

inline constexpr int kMaxPoolThreads = 32;

// The threads a pool takes for wanted: wanted (at most kMaxPoolThreads), 0 for one per
// processor.
inline int PoolThreads(int wanted) {
  if (wanted > 0) return std::min(wanted, kMaxPoolThreads);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxPoolThreads);
}

// The walks' pool of threads: tasks that make further tasks (a directory read finds its
// subdirectories) run on a number of threads over one shared stack, the tasks a task made
// next (depth first), until none is left. The calling thread waits and runs the tick about
// every tickEvery meanwhile. A task or a tick that throws ends the pool: the tasks still
// waiting are dropped, the ones running finish, every thread is joined and the first
// exception is thrown again on the calling thread (no thread ends the process or leaves a
// lock held).
template <typename Task>
class TaskPool {
 public:
  // Runs one task; more receives the tasks it makes, in the order they are to run. worker
  // (0 to threads-1) tells the thread, for scratch space kept per thread.
  using Work = std::function<void(Task& task, std::vector<Task>& more, int worker)>;

  static void Run(int threads, Task first, const Work& work, std::chrono::milliseconds tickEvery,
                  const std::function<void()>& tick) {
    TaskPool pool(work);
    pool.tasks_.push_back(std::move(first));
    pool.pending_ = 1;
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) workers.emplace_back([&pool, i] { pool.Serve(i); });
    pool.Wait(tickEvery, tick);
    for (std::thread& t : workers) t.join();
    if (pool.failure_) std::rethrow_exception(pool.failure_);
  }

 private:
  explicit TaskPool(const Work& work) : work_(work) {}

  void Serve(int worker) {
    std::vector<Task> more;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [&] { return !tasks_.empty() || pending_ == 0; });
      if (tasks_.empty()) return;
      Task task = std::move(tasks_.back());
      tasks_.pop_back();
      lock.unlock();
      RunOne(task, more, worker);
      lock.lock();
      if (failure_) {
        DropWaiting();
        more.clear();
      }
      // The tasks made go on the stack last first, so the first of them runs next.
      for (auto it = more.rbegin(); it != more.rend(); ++it) tasks_.push_back(std::move(*it));
      pending_ += more.size();
      --pending_;
      if (pending_ == 0) {
        ready_.notify_all();
        done_.notify_all();
      } else if (!more.empty()) {
        more.size() > 1 ? ready_.notify_all() : ready_.notify_one();
      }
      more.clear();
    }
  }

  void RunOne(Task& task, std::vector<Task>& more, int worker) {
    try {
      work_(task, more, worker);
    } catch (...) {
      std::lock_guard<std::mutex> guard(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
  }

  // Under the lock: the tasks not yet started are dropped; idle threads end once none runs.
  void DropWaiting() {
    pending_ -= tasks_.size();
    tasks_.clear();
    if (pending_ == 0) ready_.notify_all();
  }

  void Wait(std::chrono::milliseconds tickEvery, const std::function<void()>& tick) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (pending_ != 0) {
      done_.wait_for(lock, tickEvery, [&] { return pending_ == 0; });
      if (!tick || failure_) continue;
      lock.unlock();
      std::exception_ptr failed;
      try {
        tick();
      } catch (...) {
        failed = std::current_exception();
      }
      lock.lock();
      if (failed && !failure_) failure_ = failed;
      if (failed) DropWaiting();
    }
  }

  const Work& work_;
  std::mutex mutex_;
  std::condition_variable ready_, done_;
  std::vector<Task> tasks_;
  size_t pending_ = 0;
  std::exception_ptr failure_;
};

}  // namespace spw
