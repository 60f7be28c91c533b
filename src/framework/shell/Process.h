// Starting a helper program the way CreateProcess starts one, without a shell, and hearing
// back from it: the argument vector is handed to the program as it stands, so spaces, quotes
// and "$" are plain characters.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>

namespace zen::shell {

// Runs argv[0] (a path) with the arguments, the caller's environment and current directory,
// descriptors 0-2 and, as descriptor 3, a pipe on which it reports; a clean signal mask and
// default dispositions (the caller may block or ignore signals: none of that is inherited),
// in a session of its own. Returns what the program wrote on descriptor 3 once it ended;
// nothing when it could not be started, or had not ended within timeout (it is then killed).
// Either way the program has been reaped when this returns.
std::optional<std::string> RunForReport(std::span<const std::string> argv, std::chrono::milliseconds timeout);

}  // namespace zen::shell
