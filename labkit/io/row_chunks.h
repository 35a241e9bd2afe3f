// Work over many rows, split in consecutive chunks that run side by side on a large file.
#pragma once
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace labkit {

// Fewer rows than this run in one chunk: threads would cost more than they save.
inline constexpr std::size_t kRowsPerChunk = 1024;
// Beyond a few chunks the threads mostly wait for each other's fresh memory pages.
inline constexpr std::size_t kMostChunks = 4;

// The processors this process may run on (a CPU affinity such as taskset's narrows them).
inline std::size_t ProcessorsToRunOn() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(begin, end) over [0, count) in consecutive chunks of at least `rowsPerChunk` rows,
// at most `mostChunks` and one per processor, and returns the chunks' results in order. The
// work must share nothing mutable; an exception in a chunk is thrown here once all chunks are
// done. Work dearer than a row of a file (a variant's key) takes smaller chunks.
template <class Work>
auto InChunks(std::size_t count, Work work, std::size_t rowsPerChunk = kRowsPerChunk, std::size_t mostChunks = kMostChunks)
    -> std::vector<decltype(work(std::size_t{}, std::size_t{}))> {
  using Result = decltype(work(std::size_t{}, std::size_t{}));
  const std::size_t processors = ProcessorsToRunOn();
  const std::size_t chunks = std::clamp<std::size_t>(count / rowsPerChunk, 1, std::min(processors, mostChunks));
  std::vector<std::future<Result>> running;
  for (std::size_t c = 0; c < chunks; ++c) {
    const std::size_t begin = count * c / chunks, end = count * (c + 1) / chunks;
    running.push_back(std::async(chunks == 1 ? std::launch::deferred : std::launch::async, work, begin, end));
  }
  std::vector<Result> results;
  for (auto& chunk : running) chunk.wait();
  for (auto& chunk : running) results.push_back(chunk.get());
  return results;
}

}  // namespace labkit
