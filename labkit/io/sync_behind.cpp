#include "io/sync_behind.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace labkit {
namespace {

// An output this large takes long enough to reach the disk to be worth a thread; after that a sync
// is asked for each time this much more has been written.
constexpr std::size_t kSyncStep = std::size_t{1} << 22;

}  // namespace

SyncBehind::~SyncBehind() { Finish(); }

void SyncBehind::Written(std::size_t bytes) {
  written_ += bytes;
  if (written_ < kSyncStep) return;
  written_ = 0;
  if (!thread_.joinable()) {
    // The thread takes no signals: the ending signals are handled, and held back where the
    // tool must not be interrupted, in the tool's own thread.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      // No thread to be had: the sync at the commit does all of it.
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!thread_.joinable()) return;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    asked_ = true;
  }
  wake_.notify_one();
}

int SyncBehind::Finish() {
  if (thread_.joinable()) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  return error_;
}

// Syncs whenever asked (requests that come during a sync make one more), until told to stop.
void SyncBehind::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [this] { return asked_ || stop_; });
    if (stop_) return;
    asked_ = false;
    hold.unlock();
    const int failed = fdatasync(fd_) != 0 ? errno : 0;
    hold.lock();
    if (error_ == 0) error_ = failed;
  }
}

}  // namespace labkit
