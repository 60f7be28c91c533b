// Work split over threads: every part runs, and a part that fails fails the whole work on the
// calling thread once every thread has ended, with the first failing part's failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/editmodel/Parallel.h"

namespace {

TEST(InParallel, APartThatFailsFailsTheWorkOnTheCallersThreadAfterEveryPartHasEnded) {
  struct Case {
    const char* name;
    int count;
    std::vector<int> failing;  // the parts that throw
    int reported;              // the part whose failure comes out, -1 for none
  } cases[] = {
      {"no part fails", 4, {}, -1},
      {"a part on a thread of its own", 4, {1}, 1},
      {"the part on the calling thread", 4, {3}, 3},
      {"several, on threads and the calling one", 5, {4, 2, 1}, 1},
      {"the only part", 1, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> started = 0;
    std::atomic<int> thrown = 0;
    std::atomic<int> finished = 0;
    const auto fails = [&](int k) { return std::find(c.failing.begin(), c.failing.end(), k) != c.failing.end(); };
    const auto work = [&](int k) {
      ++started;
      if (fails(k)) {
        ++thrown;
        throw std::runtime_error(std::to_string(k));
      }
      // The parts that succeed end only after every failing one has thrown.
      while (thrown.load() < static_cast<int>(c.failing.size())) std::this_thread::yield();
      ++finished;
    };
    std::string reported = "none";
    try {
      zen::edit::InParallel(c.count, work);
    } catch (const std::runtime_error& failure) {
      reported = failure.what();
    }
    EXPECT_EQ(reported, c.reported < 0 ? "none" : std::to_string(c.reported));
    EXPECT_EQ(started.load(), c.count);
    EXPECT_EQ(finished.load(), c.count - static_cast<int>(c.failing.size()));
  }
}

}  // namespace
