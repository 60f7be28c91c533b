/*
 * Turns paths into the forms in which documents keep, compare and show them, and tells beforehand
 * whether a save can work. FullPath is the base: SamePath runs both arguments through it before
 * following links. ExtensionOf is a cut on the text alone, which PdfFileFor builds on. No state is
 * kept between calls, but some answers depend on the current directory and on the files as they
 * are at that moment.
 */
#include "framework/docview/DocPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/base/Cp932.h"
#include "framework/base/FileName.h"
#include "framework/docview/Document.h"

namespace zen::docview {
namespace {

namespace fs = std::filesystem;

// The most characters of a name a message shows.
constexpr std::size_t kLongestName = 100;

fs::path PathOf(std::string_view path) { return fs::path(std::string(path)); }

}  // namespace

CString FullPath(std::string_view path) {
  if (path.empty()) return CString();
  std::error_code error;
  fs::path full = fs::absolute(PathOf(path), error);
  if (error) return CString(path);
  // Tidied as text alone: "/a/x/../b" becomes "/a/b" without a look at whether x is a link.
  return CString(full.lexically_normal().string());
}

CString DisplayFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return DisplayNameFromPath(name);
}

bool SamePath(std::string_view a, std::string_view b) {
  std::error_code errorA, errorB;
  // The part that exists is resolved and the rest only tidied, so a file not yet written can be
  // compared too. An error, such as a loop of links, leaves the two texts to decide.
  const fs::path canonicalA = fs::weakly_canonical(PathOf(FullPath(a).view()), errorA);
  const fs::path canonicalB = fs::weakly_canonical(PathOf(FullPath(b).view()), errorB);
  if (errorA || errorB) return FullPath(a) == FullPath(b);
  return canonicalA == canonicalB;
}

bool IsUnwritable(std::string_view path) {
  const std::string file(path);
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return true;
    // Asked before access(), which lets root write even where no write bit is set.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // A writable file is rewritten in place where its folder takes no new file.
    return ::access(file.c_str(), W_OK) != 0;
  }
  // A new file needs a folder that takes it.
  const std::size_t slash = file.find_last_of('/');
  // "a.txt" gives ".", "/a.txt" gives "/", "/tmp/a.txt" gives "/tmp".
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  return ::access(folder.c_str(), W_OK | X_OK) != 0;
}

CString ExtensionOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // ".profile" has no extension; "a.tar.gz" has ".gz".
  if (dot == std::string_view::npos || dot == 0) return CString();
  return CString(name.substr(dot));
}

CString ShownInMessage(std::string_view text) {
  std::vector<std::string_view> chars;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = cp932::CharLength(text, at);
    chars.push_back(text.substr(at, length));
    at += length;
  }
  const auto put = [](std::string& out, std::string_view ch) {
    // Without the cast, a byte from 0x80 up could be negative and pass for a control character.
    out += ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F) ? std::string_view(" ") : ch;
  };
  std::string shown;
  if (chars.size() <= kLongestName) {
    for (std::string_view ch : chars) put(shown, ch);
    return CString(std::move(shown));
  }
  // The end of a path or title tells more than its start.
  const std::size_t head = kLongestName / 3;
  // 33 characters, the ellipsis and 66 more make 100.
  const std::size_t tail = kLongestName - head - 1;
  for (std::size_t i = 0; i < head; ++i) put(shown, chars[i]);
  shown += "\x81\x63";  // "…"
  for (std::size_t i = chars.size() - tail; i < chars.size(); ++i) put(shown, chars[i]);
  return CString(std::move(shown));
}

std::string PdfFileFor(const CDocument& document) {
  std::string path = document.GetPathName().str();
  if (path.empty()) {
    const char* home = std::getenv("HOME");
    path = std::string(home && *home ? home : ".") + "/" + PathFromDisplayName(document.GetTitle().view());
  }
  // "/a/notes.txt" loses 4 bytes and becomes "/a/notes.pdf"; with no extension nothing is erased.
  path.erase(path.size() - static_cast<std::size_t>(ExtensionOf(path).GetLength()));
  return path + ".pdf";
}

}  // namespace zen::docview
