// The running executable's own path, as the system names it (the file system's bytes).
#pragma once

#include <string>

namespace zen::shell {

// Empty when the system cannot tell.
std::string ExecutablePath();

}  // namespace zen::shell
