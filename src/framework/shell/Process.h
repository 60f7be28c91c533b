// Starting a program the way CreateProcess does, without a shell: the argument vector is
// handed to the program as it stands, so spaces, quotes and "$" are plain characters.
#pragma once

#include <span>
#include <string>

namespace zen::shell {

// Starts argv[0] (searched on $PATH when it holds no "/") with the arguments, the caller's
// environment and current directory, no descriptors but the standard three, in a session of
// its own. Does not wait for it: the program is detached and never becomes a zombie of the
// caller. True when the program was started (its exec succeeded).
bool StartProcess(std::span<const std::string> argv);

}  // namespace zen::shell
