/*
 * Reads the path from the link /proc/self/exe into a buffer that grows until it fits.
 */
#include "framework/shell/ExecutablePath.h"

#include <unistd.h>

namespace zen::shell {

std::string ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    // readlink cuts a long path short without an error, so a full buffer means trying again with
    // more room.
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace zen::shell
