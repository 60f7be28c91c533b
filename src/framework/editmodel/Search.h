// Finding text in CP932: matches start and end on character boundaries (never on a trail
// byte, never between the CR and LF of a paragraph end), case folding covers the ASCII and
// the full-width Latin letters, and a whole-word match neither starts nor ends inside a run
// of word characters of one kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zen::edit {

class BoundaryCursor;

enum class CharClass { Space, Break, Punctuation, Word, HalfWidthKana, DoubleByte };

// The class of one character (its one or two bytes).
CharClass ClassOfChar(std::string_view character);
// The finer kinds a double-click tells apart: a word is a run of one of them.
enum class WordKind { Space, Break, Kanji, Hiragana, Katakana, Latin, Punctuation, Other };
WordKind WordKindOf(std::string_view character);

// True when a word boundary lies between characters of these classes.
bool IsWordBoundary(CharClass before, CharClass after);

class Matcher {
 public:
  Matcher(std::string_view pattern, bool matchCase, bool wholeWord);

  int PatternLength() const { return static_cast<int>(m_pattern.size()); }
  // The first match that starts at or after `from`, or -1.
  int FindNext(std::string_view text, int from) const;
  // Every match from `from` on, without overlaps, in order.
  std::vector<int> FindAll(std::string_view text, int from) const;

 private:
  int Next(std::string_view text, int from, BoundaryCursor& cursor) const;
  int NextExact(std::string_view text, int from, BoundaryCursor& cursor) const;
  int NextFolded(std::string_view text, int from, BoundaryCursor& cursor) const;
  // The first position at or after `from` whose bytes at the two anchors fit, or -1.
  int NextCandidate(std::string_view text, int from) const;
  bool FoldedAt(std::string_view text, int p) const;
  // Checks of the ends of a match whose bytes agree with the pattern.
  bool EndsFit(std::string_view text, int p) const;
  bool WholeWordAt(std::string_view text, int p, BoundaryCursor& cursor) const;

  std::string m_pattern;
  std::vector<int> m_charEnds;  // where each character of the pattern ends
  bool m_matchCase;
  bool m_wholeWord;
  bool m_endsWithLoneLead = false;
  // Two bytes of the pattern that every folded match shares (the first byte and a later
  // one): a text byte b fits an anchor when (b | mask) == value, so that a letter is found
  // in either case. The scan for candidates compares only these.
  struct Anchor {
    int offset = 0;
    unsigned char mask = 0;
    unsigned char value = 0;
  };
  Anchor m_first;
  Anchor m_second;
};

}  // namespace zen::edit
