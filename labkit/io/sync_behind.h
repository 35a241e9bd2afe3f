// A large output made durable while it is still being written.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace labkit {

// The sync before a temporary replaces its target waits for the disk to take every byte of
// it: tens of milliseconds for a key of many megabytes. Once an output is large, a thread of
// its own syncs what has been written so far each time enough more has come, while the
// command goes on working, and the final sync finds little left. Small outputs start no thread.
class SyncBehind {
 public:
  explicit SyncBehind(int fd) : fd_(fd) {}
  ~SyncBehind();
  SyncBehind(const SyncBehind&) = delete;
  SyncBehind& operator=(const SyncBehind&) = delete;

  // `bytes` more have been written to the file.
  void Written(std::size_t bytes);
  // Stops the thread, once its sync under way is done; returns the errno of the first sync that
  // failed, or 0 (a failure is reported once, to the first sync that sees it: it must not be lost here).
  int Finish();

 private:
  void Run();

  int fd_;
  std::size_t written_ = 0;    // since the last sync was asked for
  std::mutex lock_;
  std::condition_variable wake_;
  bool asked_ = false, stop_ = false;
  int error_ = 0;
  std::thread thread_;
};

}  // namespace labkit
