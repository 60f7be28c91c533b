// Work on large texts split over a few threads at once.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace zen::edit {

// How many threads large work is split over: the machine's, at most eight.
inline int Workers() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// Runs work(k) for every k below count, each on a thread of its own (the last on this one).
template <typename Work>
void InParallel(int count, const Work& work) {
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int k = 0; k + 1 < count; ++k) threads.emplace_back([&work, k] { work(k); });
  if (count > 0) work(count - 1);
}

}  // namespace zen::edit
