/*
 * Keeps a list of the start-up steps passed so far, each name once, and when logging is on writes
 * a line for each call, repeats included.
 */
#include "framework/base/StartupSteps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace zen::startup {

namespace {

std::vector<const char*>& NotedSteps() {
  static std::vector<const char*> steps;  // their names are literals
  return steps;
}

}  // namespace

void Note(const char* step) noexcept {
  static const bool logging = std::getenv("ZENDRILE_LOG_STARTUP") != nullptr;
  if (!Noted(step)) {
    // Running out of memory only loses the record; an exception leaving this noexcept function
    // would end the program.
    try {
      NotedSteps().push_back(step);
    } catch (...) {
    }
  }
  if (!logging) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "zendrile: step %s at %lld.%09ld\n", step, static_cast<long long>(now.tv_sec), now.tv_nsec);
  std::fflush(stderr);
}

bool Noted(const char* step) noexcept {
  for (const char* noted : NotedSteps()) {
    if (std::strcmp(noted, step) == 0) return true;
  }
  return false;
}

}  // namespace zen::startup
