// Work on large texts split over a few threads at once. A part that fails does not end the
// process: every thread finishes, and the failure is thrown again on the calling thread, as
// if all the work had run there (running out of memory in a part is the program's
// out-of-memory message, and the operation is abandoned like any other that fails).
#pragma once

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace zen::edit {

// How many threads large work is split over: the machine's, at most eight.
inline int Workers() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// Runs work(k) for every k below count, each on a thread of its own (the last on this one),
// and returns when all of them are done. When parts threw, the failure of the first of them
// in order of k is thrown from here, after every thread has ended.
template <typename Work>
void InParallel(int count, const Work& work) {
  if (count <= 0) return;
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
  const auto part = [&work, &failures](int k) noexcept {
    try {
      work(k);
    } catch (...) {
      failures[static_cast<std::size_t>(k)] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(count - 1));
    for (int k = 0; k + 1 < count; ++k) threads.emplace_back(part, k);
    part(count - 1);
  }  // every thread joined
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace zen::edit
