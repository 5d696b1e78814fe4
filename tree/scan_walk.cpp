#include "tree/scan_walk.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "tree/dir_summary.h"

namespace spw {
namespace {

constexpr auto kTickInterval = std::chrono::milliseconds(50);
constexpr size_t kRecentNames = 32;   // found names kept for the next tick
constexpr int kMaxThreads = 32;

struct Task {
  DirNode* Node;
  std::string Host;
  int Depth;  // depth of Node (the root 0)
};

struct FoundName {
  int Depth;
  std::string Name;
};

class Walk {
 public:
  Walk(const DriveSystem& drives, const OwnFileIds& own, bool wantNames)
      : drives_(drives), own_(own), wantNames_(wantNames) {}

  void Start(DirNode* root, const std::string& rootHost) {
    tasks_.push_back(Task{root, rootHost, 0});
    pending_ = 1;
  }

  void Work() {
    std::vector<DirEntry> entries;
    std::vector<Task> found;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [&] { return !tasks_.empty() || pending_ == 0; });
      if (tasks_.empty()) return;
      Task task = std::move(tasks_.back());
      tasks_.pop_back();
      lock.unlock();
      Read(task, entries, found);
      lock.lock();
      // Children go on the stack last first, so the first child is read next (depth first).
      for (auto it = found.rbegin(); it != found.rend(); ++it) tasks_.push_back(std::move(*it));
      pending_ += found.size();
      --pending_;
      if (pending_ == 0) {
        ready_.notify_all();
        done_.notify_all();
      } else if (!found.empty()) {
        found.size() > 1 ? ready_.notify_all() : ready_.notify_one();
      }
      found.clear();
    }
  }

  // Waits for the end, running the tick and handing found names over about every 50 ms.
  void Wait(const WalkSettings& settings) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (pending_ != 0) {
      done_.wait_for(lock, kTickInterval, [&] { return pending_ == 0; });
      lock.unlock();
      HandOver(settings);
      lock.lock();
    }
  }

  void HandOver(const WalkSettings& settings) {
    std::deque<FoundName> names;
    {
      std::lock_guard<std::mutex> guard(recentMutex_);
      names.swap(recent_);
    }
    if (settings.Found)
      for (const FoundName& f : names) settings.Found(f.Depth, f.Name);
    if (settings.Tick) settings.Tick();
  }

 private:
  void Read(const Task& task, std::vector<DirEntry>& entries, std::vector<Task>& found) {
    DirNode& node = *task.Node;
    ReadScanEntries(drives_, task.Host, task.Depth == 0, own_, entries);
    size_t subdirs = 0;
    for (const DirEntry& e : entries) {
      if (own_.Tree.Matches(e)) node.HoldsTreeFile = true;
      else node.OwnSize += e.Size;
      if (IsSubdirectory(e)) ++subdirs;
      else if (CountsAsFile(e)) ++node.FileCount;
    }
    node.Children.resize(subdirs);
    size_t i = 0;
    for (const DirEntry& e : entries) {
      if (!IsSubdirectory(e)) continue;
      DirNode& child = node.Children[i++];
      child.Name = e.Name;
      if (e.HostName != e.Name) child.HostName = e.HostName;
      child.Attr = e.Attr;
      found.push_back(Task{&child, ChildHostPath(task.Host, e), task.Depth + 1});
    }
    if (wantNames_ && subdirs > 0) Offer(node, task.Depth + 1);
  }

  void Offer(const DirNode& node, int depth) {
    std::unique_lock<std::mutex> guard(recentMutex_, std::try_to_lock);
    if (!guard.owns_lock()) return;  // the list only shows what was found lately
    for (const DirNode& child : node.Children) {
      recent_.push_back(FoundName{depth, child.Name});
      if (recent_.size() > kRecentNames) recent_.pop_front();
    }
  }

  const DriveSystem& drives_;
  const OwnFileIds& own_;
  const bool wantNames_;
  std::mutex mutex_;
  std::condition_variable ready_, done_;
  std::vector<Task> tasks_;
  size_t pending_ = 0;
  std::mutex recentMutex_;
  std::deque<FoundName> recent_;
};

int ThreadCount(int wanted) {
  if (wanted > 0) return std::min(wanted, kMaxThreads);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxThreads);
}

}  // namespace

DirNode WalkTree(const DriveSystem& drives, const std::string& rootHost, const OwnFileIds& own,
                 const WalkSettings& settings) {
  DirNode root;
  Walk walk(drives, own, static_cast<bool>(settings.Found));
  walk.Start(&root, rootHost);
  std::vector<std::thread> workers;
  const int threads = ThreadCount(settings.Threads);
  for (int i = 0; i < threads; ++i) workers.emplace_back([&walk] { walk.Work(); });
  walk.Wait(settings);
  for (std::thread& t : workers) t.join();
  walk.HandOver(settings);
  return root;
}

}  // namespace spw
