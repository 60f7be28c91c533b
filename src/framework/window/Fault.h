// Failures that must not end the program: running out of memory, or a text growing past what
// an edit control holds, in the middle of a command. Work that arrives from the toolkit runs
// guarded: the failure is shown in a message box, the operation is abandoned and the program
// goes on, with every document still there to be saved.
#pragma once

#include <exception>

namespace zen::window {

// Tells the user, in Japanese, that an operation could not be completed and why.
void ReportFault(const std::exception& failure) noexcept;

// Runs work; what it throws is reported instead of reaching the caller.
template <class Work>
void RunGuarded(Work&& work) noexcept {
  try {
    work();
  } catch (const std::exception& failure) {
    ReportFault(failure);
  } catch (...) {
    ReportFault(std::exception());
  }
}

// The same for work with a result: fallback when it failed.
template <class Result, class Work>
Result RunGuarded(Work&& work, Result fallback) noexcept {
  RunGuarded([&] { fallback = work(); });
  return fallback;
}

}  // namespace zen::window
