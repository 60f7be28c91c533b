// Reading the desktop's small configuration files (desktop entries, default-application
// lists, the MIME database's glob and alias lists) so that none can hold the program up,
// whoever put it there: only a regular file is read (a FIFO would block its opening for ever,
// a device such as /dev/zero would never end), it is opened without waiting, and it is read
// only up to a size limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zen::shell {

inline constexpr std::size_t kSmallFileLimit = 4 * 1024 * 1024;

// The whole file; nothing when it is missing, unreadable, not a regular file (after
// symbolic links), or larger than limit.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit = kSmallFileLimit);

// Calls line() with each line of text, without its line feed.
template <class Line>
void ForEachLine(std::string_view text, Line&& line) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

}  // namespace zen::shell
