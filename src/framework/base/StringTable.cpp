#include "StringTable.h"

#include <algorithm>
#include <string>

#include "FrameworkStrings.h"

namespace zen::res {
namespace {

std::span<const String> g_programStrings;

const String* FindIn(std::span<const String> strings, UINT id) {
  const auto it = std::find_if(strings.begin(), strings.end(), [id](const String& s) { return s.id == id; });
  return it == strings.end() ? nullptr : &*it;
}

// The program's table first, so that it may say a framework text its own way.
const String* Find(UINT id) {
  if (const String* found = FindIn(g_programStrings, id)) return found;
  return FindIn(FrameworkStrings(), id);
}

}  // namespace

void SetProgramStrings(std::span<const String> strings) { g_programStrings = strings; }

bool LoadString(UINT id, CString& out) {
  const String* s = Find(id);
  out = s ? Text(s->text) : CString();
  return s != nullptr;
}

CString FormatString(UINT id, std::initializer_list<CString> args) {
  CString format;
  if (!LoadString(id, format)) return format;
  // '%' and the digits are never the trail byte of a CP932 character.
  const std::string_view text = format.view();
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t n = at + 1 < text.size() && text[at] == '%' ? static_cast<std::size_t>(text[at + 1] - '1') : 9;
    if (n < args.size()) {
      out += (args.begin() + n)->view();
      ++at;
    } else {
      out += text[at];
    }
  }
  return CString(std::move(out));
}

CString Text(std::string_view utf8) { return CString::FromUtf8(utf8); }

}  // namespace zen::res
