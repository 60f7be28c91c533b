// Finding a regular expression (Oniguruma: its own syntax, Ruby's with a few additions, and
// its Shift_JIS encoding) in CP932 text, beside the plain Matcher of Search.h and with its
// shape. The text is matched a paragraph at a time without its line break (a break is CR LF, a lone LF or a lone CR), so that "^", "$" and "."
// stop at the break as users expect. A match starts and ends on the editor's character
// boundaries only: a lead byte without a valid trail byte is a character of its own (as
// Oniguruma would not take it), and no match starts or ends inside a double-byte character.
// Match case off folds the ASCII and the full-width Latin letters, as the plain search does.
//
// No pattern hangs a search: Oniguruma's limits on backtracking and on its stack stop it with
// a message, and a stop token is heard between paragraphs and, in a long paragraph, at each
// place a match is tried from.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "Search.h"

namespace zen::edit {

namespace regex {
class Compiled;
class Scan;
}  // namespace regex

// One match: the byte ranges of the whole match (group 0) and of groups 1 to 9 in the text
// searched; -1 for a group that took no part (or that the pattern does not have).
struct RegexMatch {
  static constexpr int kGroups = 10;
  std::array<int, kGroups> starts{};
  std::array<int, kGroups> ends{};

  int Position() const { return starts[0]; }
  int Length() const { return ends[0] - starts[0]; }
  int End() const { return ends[0]; }
};

// What a search found, and why it ended before the text did when it did.
struct RegexResult {
  std::vector<RegexMatch> matches;
  // A limit of the matcher the pattern ran into: Oniguruma's message, as CP932 text. Empty
  // when the search ran its course.
  std::string stopped;
  bool cancelled = false;  // the stop token asked it to end
};

// A compiled pattern. Searching is const but not for several threads at once: give each
// thread a matcher of its own.
class RegexMatcher {
 public:
  // `lacking`: where the pattern holds characters that the text searched cannot hold (the
  // byte offsets of stand-ins for them, in ascending order); each matches nothing, and the
  // rest of the pattern matches as it would.
  RegexMatcher(std::string_view pattern, bool matchCase, std::span<const std::size_t> lacking = {});
  ~RegexMatcher();
  RegexMatcher(RegexMatcher&&) noexcept;
  RegexMatcher& operator=(RegexMatcher&&) noexcept;

  // A bad pattern searches nothing; Error() says what is wrong with it (Oniguruma's
  // message, as CP932 text).
  bool IsValid() const { return m_error.empty(); }
  const std::string& Error() const { return m_error; }

  // The first match that starts at or after `from`.
  RegexResult FindNext(std::string_view text, int from, std::stop_token stop = {}) const;
  // Every match from `from` on, in order, without overlaps. After an empty match the next
  // one starts a character later (so "x*" in "xab" matches "x" and the empty text before
  // "a", before "b" and at the end).
  RegexResult FindAll(std::string_view text, int from, std::stop_token stop = {}) const;

 private:
  RegexResult Search(std::string_view text, int from, std::size_t most, std::stop_token stop) const;
  RegexResult SearchInParts(std::string_view text, int from, const std::stop_token& stop) const;
  void SearchRange(regex::Scan& scan, std::string_view text, int from, int to, bool toEnd) const;

  std::unique_ptr<regex::Compiled> m_compiled;
  std::optional<Matcher> m_required;  // finds the paragraphs that may hold a match
  bool m_startsWithRequired = false;  // and every match starts with what it finds
  std::string m_error;
};

// The text a match is replaced with: "\0" stands for the whole match, "\1" to "\9" for its
// groups (nothing for a group that took no part), "\\" for one backslash; every other
// character, a backslash before anything else included, stands for itself. The replacement
// is read by CP932 characters, so the trail byte 0x5C of "ソ" is no backslash.
std::string ExpandReplacement(std::string_view replacement, std::string_view text, const RegexMatch& match);

}  // namespace zen::edit
