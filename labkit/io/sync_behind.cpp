#include "io/sync_behind.h"

#include <unistd.h>

#include <cerrno>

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
    thread_ = std::thread([this] { Run(); });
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
