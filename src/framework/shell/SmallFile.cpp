#include "framework/shell/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/base/Descriptor.h"

namespace zen::shell {
namespace {

bool RegularWithin(const struct stat& st, std::size_t limit) {
  return S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<std::size_t>(st.st_size) <= limit;
}

}  // namespace

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
  // Asked first, so that nothing else is even opened; asked again of what was opened, which
  // may have been put in its place meanwhile.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !RegularWithin(st, limit)) return std::nullopt;
  const zen::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !RegularWithin(st, limit)) return std::nullopt;
  // To its end, but never past the limit: the file may grow while it is read.
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    if (text.size() + static_cast<std::size_t>(n) > limit) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace zen::shell
