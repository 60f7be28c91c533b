// The steps of a start, for the start-up benchmark: with ZENDRILE_LOG_STARTUP set, each step
// is written to the standard error as "zendrile: step NAME at SECONDS" (the real-time clock,
// to the nanosecond), so that a script that started the program can tell where its time went.
// Without it a step costs a test of a flag.
#pragma once

namespace zen::startup {

void Note(const char* step) noexcept;
// Whether the step was noted in this run (logged or not). Steps are noted on the main thread.
bool Noted(const char* step) noexcept;

}  // namespace zen::startup
