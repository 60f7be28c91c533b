#include "FileAttributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

namespace zen::fileattributes {

namespace {

bool Carried(std::string_view name) { return name.starts_with("user.") || name.starts_with("system.posix_acl_"); }

bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// What a list or get call fills: asked for its size first, then read, again when it grew meanwhile.
template <typename Call>
std::optional<std::string> Fetch(Call call) {
  for (;;) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t n = call(bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.resize(static_cast<std::size_t>(n));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// The carried names in a list as listxattr gives it; nothing with errno set when it fails. A
// file system without extended attributes has none.
std::optional<std::vector<std::string>> CarriedNames(const std::optional<std::string>& list) {
  if (!list) return Unsupported(errno) ? std::optional<std::vector<std::string>>(std::in_place) : std::nullopt;
  std::vector<std::string> names;
  for (std::string_view rest = *list; !rest.empty();) {
    const std::string_view name = rest.substr(0, rest.find('\0'));
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    if (Carried(name)) names.emplace_back(name);
  }
  return names;
}

}  // namespace

bool CopyAttributes(const std::string& from, int to) {
  const char* source = from.c_str();
  const auto names =
      CarriedNames(Fetch([source](char* buffer, std::size_t size) { return ::llistxattr(source, buffer, size); }));
  if (!names) return false;
  for (const std::string& name : *names) {
    const std::optional<std::string> value =
        Fetch([&](char* buffer, std::size_t size) { return ::lgetxattr(source, name.c_str(), buffer, size); });
    if (!value) {
      if (errno == ENODATA) continue;  // removed since it was listed
      return false;
    }
    if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  // What the new file has of its own (an ACL its folder gives new files) and the old one lacks.
  const auto present = CarriedNames(Fetch([to](char* buffer, std::size_t size) { return ::flistxattr(to, buffer, size); }));
  if (!present) return false;
  for (const std::string& name : *present) {
    if (std::find(names->begin(), names->end(), name) != names->end()) continue;
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
  }
  return true;
}

}  // namespace zen::fileattributes
