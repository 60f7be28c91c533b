// Searches arbitrary CP932 text with an arbitrary pattern. Input: a flags byte (bit 0: match
// case), the pattern up to the first NUL, the text after it. Every match must lie in the
// text, start and end on a character boundary, hold no line break, come after the one before
// it (an empty one may touch it), and the first must be what FindNext finds; the replace-all over a document must leave
// the text that the matches and their expansions make.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/Cp932.h"
#include "framework/editmodel/RegexSearch.h"
#include "framework/editmodel/TextDocument.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<bool> Boundaries(std::string_view text) {
  std::vector<bool> at(text.size() + 1, false);
  for (std::size_t p = 0;; p += cp932::CharLength(text, p)) {
    at[p] = true;
    if (p >= text.size()) break;
  }
  return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool matchCase = (data[0] & 1) != 0;
  const std::size_t nul = input.find('\0');
  if (nul == std::string_view::npos) return 0;
  const std::string_view pattern = input.substr(0, nul);
  // The text as the control holds it: breaks CR LF.
  zen::edit::TextDocument document;
  document.SetText(input.substr(nul + 1));
  const std::string text = document.Text();
  const zen::edit::RegexMatcher matcher(pattern, matchCase);
  if (!matcher.IsValid()) {
    Check(!matcher.Error().empty() && matcher.FindAll(text, 0).matches.empty());
    return 0;
  }
  const zen::edit::RegexResult all = matcher.FindAll(text, 0);
  const std::vector<bool> boundary = Boundaries(text);
  int last = -1;
  bool lastEmpty = false;
  for (const zen::edit::RegexMatch& m : all.matches) {
    Check(m.Position() >= 0 && m.End() <= static_cast<int>(text.size()) && m.Length() >= 0);
    Check(boundary[static_cast<std::size_t>(m.Position())] && boundary[static_cast<std::size_t>(m.End())]);
    // After the one before it; an empty match may follow a match that ends where it is.
    Check(m.Position() > last || (m.Position() == last && !lastEmpty));
    lastEmpty = m.Length() == 0;
    const std::string_view matched = std::string_view(text).substr(static_cast<std::size_t>(m.Position()),
                                                                   static_cast<std::size_t>(m.Length()));
    Check(matched.find_first_of("\r\n") == std::string_view::npos);
    last = m.End();
  }
  const zen::edit::RegexResult first = matcher.FindNext(text, 0);
  if (all.stopped.empty()) Check(first.matches.empty() == all.matches.empty());
  if (!first.matches.empty() && !all.matches.empty()) Check(first.matches[0].Position() == all.matches[0].Position());

  const zen::edit::RegexReplacement done = document.ReplaceAll(matcher, 0, "<\\0\\1>");
  if (!all.stopped.empty() || all.matches.empty()) {
    Check(done.Count() == 0 && document.Text() == text);
    return 0;
  }
  std::string expected;
  std::size_t from = 0;
  for (const zen::edit::RegexMatch& m : all.matches) {
    expected.append(text, from, static_cast<std::size_t>(m.Position()) - from);
    expected += zen::edit::ExpandReplacement("<\\0\\1>", text, m);
    from = static_cast<std::size_t>(m.End());
  }
  expected.append(text, from);
  Check(done.Count() == static_cast<int>(all.matches.size()) && document.Text() == expected);
  return 0;
}
