#include "FileName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "Cp932.h"

namespace {

// Bytes taken in UTF-8 by the character the encoder stopped at: a well-formed character
// (U+FFFD itself included) or one byte of malformed input.
std::size_t BadLength(std::string_view utf8, const cp932::EncodeResult& r) {
  const char32_t c = r.badChar;
  if (c == 0xFFFD && !utf8.substr(r.badOffset).starts_with("\xEF\xBF\xBD")) return 1;
  return c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

CString DisplayNameFromPath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  while (!path.empty()) {
    const cp932::EncodeResult r = cp932::FromUtf8(path);
    out += r.bytes;
    if (r.ok) break;
    out += '?';
    path.remove_prefix(std::min(path.size(), r.badOffset + BadLength(path, r)));
  }
  return CString(std::move(out));
}

std::string UserConfigDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : "/";
  }
  return std::string(home) + "/.config";
}
