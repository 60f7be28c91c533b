#include "RegexPattern.h"

#include <algorithm>

#include "framework/base/Cp932.h"

namespace zen::edit::regex {

namespace {

// The full-width Latin letters: Ａ-Ｚ and ａ-ｚ, a fixed step apart.
constexpr unsigned kUpperFirst = 0x8260;
constexpr unsigned kUpperLast = 0x8279;
constexpr unsigned kLowerFirst = 0x8281;
constexpr unsigned kLowerLast = 0x829A;
constexpr unsigned kCaseStep = kLowerFirst - kUpperFirst;

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

unsigned CodeAt(std::string_view p, std::size_t i, std::size_t length) {
  const auto b0 = static_cast<unsigned char>(p[i]);
  return length == 1 ? b0 : (static_cast<unsigned>(b0) << 8) | static_cast<unsigned char>(p[i + 1]);
}

std::string Bytes(unsigned code) {
  if (code <= 0xFF) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

bool IsWideLetter(unsigned code) {
  return (code >= kUpperFirst && code <= kUpperLast) || (code >= kLowerFirst && code <= kLowerLast);
}

unsigned OtherCase(unsigned code) { return code <= kUpperLast ? code + kCaseStep : code - kCaseStep; }

// The letters of the other case for the letters that the class range [low, high] holds.
void AppendOtherCase(unsigned low, unsigned high, std::string& out) {
  const auto add = [&](unsigned first, unsigned last, bool up) {
    const unsigned a = std::max(low, first);
    const unsigned b = std::min(high, last);
    if (a > b) return;
    const auto shift = [up](unsigned c) { return up ? c - kCaseStep : c + kCaseStep; };
    out += Bytes(shift(a));
    if (b > a) out += '-' + Bytes(shift(b));
  };
  add(kUpperFirst, kUpperLast, false);
  add(kLowerFirst, kLowerLast, true);
}

// Where a name that opens at p[i] ('<' or '\'') ends, past its closing mark.
std::size_t SkipName(std::string_view p, std::size_t i) {
  const char close = p[i] == '<' ? '>' : '\'';
  const std::size_t end = p.find(close, i + 1);
  return end == std::string_view::npos ? p.size() : end + 1;
}

// Whether "(?<" or "(?'" at i opens a group's name (not a look-behind).
bool OpensGroupName(std::string_view p, std::size_t i) {
  if (i + 3 >= p.size() || p[i] != '(' || p[i + 1] != '?' || (p[i + 2] != '<' && p[i + 2] != '\'')) return false;
  return p[i + 2] == '\'' || (p[i + 3] != '=' && p[i + 3] != '!');
}

// Past `count` at most of the characters at i that `fits` allows.
template <typename Fits>
std::size_t SkipWhile(std::string_view p, std::size_t i, std::size_t count, Fits fits) {
  while (count-- > 0 && i < p.size() && fits(p[i])) ++i;
  return i;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past the escape at p[i] == '\\' with what it takes after it: \x41, \x{...}, \u0041,
// \p{...}, \k<name>, \g'name', octal digits and back-references, \cX, \C-X, \M-\C-X.
std::size_t SkipEscape(std::string_view p, std::size_t i) {
  const std::size_t n = p.size();
  if (i + 1 >= n) return n;
  const char d = p[i + 1];
  std::size_t j = i + 1 + cp932::CharLength(p, i + 1);
  if (!IsAsciiAlnum(d) || j >= n) return j;
  const auto braced = [&](std::size_t at) {
    if (at < n && p[at] == '{') {
      const std::size_t end = p.find('}', at);
      return end == std::string_view::npos ? n : end + 1;
    }
    return at;
  };
  switch (d) {
    case 'x': return p[j] == '{' ? braced(j) : SkipWhile(p, j, 2, IsHex);
    case 'u': return SkipWhile(p, j, 4, IsHex);
    case 'o':
    case 'p':
    case 'P': return braced(j);
    case 'k':
    case 'g': return (p[j] == '<' || p[j] == '\'') ? SkipName(p, j) : j;
    case 'c': return p[j] == '\\' ? SkipEscape(p, j) : j + cp932::CharLength(p, j);
    case 'C':
    case 'M':
      if (p[j] != '-' || j + 1 >= n) return j;
      return p[j + 1] == '\\' ? SkipEscape(p, j + 1) : j + 1 + cp932::CharLength(p, j + 1);
    default: return IsDigit(d) ? SkipWhile(p, j, 3, IsDigit) : j;
  }
}

// Past the character class that opens at p[i] == '[' (nested classes included). A ']' just
// after the opening (or after its '^') is a member.
std::size_t SkipClass(std::string_view p, std::size_t i) {
  const std::size_t n = p.size();
  int depth = 0;
  bool justOpened = false;
  while (i < n) {
    const char c = p[i];
    if (c == '\\') {
      i = SkipEscape(p, i);
      justOpened = false;
      continue;
    }
    if (c == '[') {
      ++depth;
      ++i;
      if (i < n && p[i] == '^') ++i;
      justOpened = true;
      continue;
    }
    if (c == ']' && !justOpened && --depth == 0) return i + 1;
    justOpened = false;
    i += cp932::CharLength(p, i);
  }
  return n;
}

// Past the group that opens at p[i] == '(' (a comment "(?#...)" ends at its first ')').
std::size_t SkipGroup(std::string_view p, std::size_t i) {
  const std::size_t n = p.size();
  if (p.substr(i, 3) == "(?#") {
    const std::size_t end = p.find(')', i);
    return end == std::string_view::npos ? n : end + 1;
  }
  int depth = 0;
  while (i < n) {
    const char c = p[i];
    if (c == '\\') {
      i = SkipEscape(p, i);
    } else if (c == '[') {
      i = SkipClass(p, i);
    } else if (OpensGroupName(p, i)) {
      ++depth;
      i = SkipName(p, i + 2);
    } else {
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return i + 1;
      i += cp932::CharLength(p, i);
    }
  }
  return n;
}

// The option letters of a group "(?imx-imx)" or "(?imx-imx:...)" at i, or "" for another.
std::string_view OptionLetters(std::string_view p, std::size_t i) {
  if (p.substr(i, 2) != "(?") return {};
  std::size_t j = i + 2;
  while (j < p.size() && ((p[j] >= 'a' && p[j] <= 'z') || (p[j] >= 'A' && p[j] <= 'Z') || p[j] == '-')) ++j;
  if (j == i + 2 || j >= p.size() || (p[j] != ')' && p[j] != ':')) return {};
  return p.substr(i + 2, j - i - 2);
}

// Whether "{...}" at i is a repeat count ({n}, {n,}, {,m}, {n,m}); then where it ends.
std::size_t IntervalEnd(std::string_view p, std::size_t i) {
  std::size_t j = i + 1;
  while (j < p.size() && (IsDigit(p[j]) || p[j] == ',')) ++j;
  return (j < p.size() && p[j] == '}' && j > i + 1) ? j + 1 : 0;
}

// The pieces of a pattern as the rewrites below see them, in order: syntax kept as it stands
// (a class's brackets, a group's name, a comment), an escape, a character, and a class's range.
struct Piece {
  enum class Kind { Syntax, Escape, Character, Range };
  Kind kind;
  std::size_t begin;
  std::size_t end;
  bool inClass;
  std::size_t high = 0;  // a range: where its last character starts
};

template <typename Visit>
void ForEachPiece(std::string_view p, Visit visit) {
  using Kind = Piece::Kind;
  const std::size_t n = p.size();
  int depth = 0;  // of character classes
  bool justOpened = false;
  for (std::size_t i = 0; i < n;) {
    const char c = p[i];
    if (c == '\\') {
      const std::size_t end = SkipEscape(p, i);
      visit(Piece{Kind::Escape, i, end, depth > 0});
      i = end;
      justOpened = false;
      continue;
    }
    if (depth == 0 && (OpensGroupName(p, i) || p.substr(i, 3) == "(?#")) {
      const std::size_t end = OpensGroupName(p, i) ? SkipName(p, i + 2) : SkipGroup(p, i);
      visit(Piece{Kind::Syntax, i, end, false});
      i = end;
      continue;
    }
    if (c == '[') {
      const std::size_t end = i + 1 < n && p[i + 1] == '^' ? i + 2 : i + 1;
      visit(Piece{Kind::Syntax, i, end, depth > 0});
      ++depth;
      i = end;
      justOpened = true;
      continue;
    }
    if (c == ']' && depth > 0 && !justOpened) {
      --depth;
      visit(Piece{Kind::Syntax, i, i + 1, depth > 0});
      ++i;
      continue;
    }
    justOpened = false;
    const std::size_t after = i + cp932::CharLength(p, i);
    if (depth > 0 && after + 1 < n && p[after] == '-' && p[after + 1] != ']' && p[after + 1] != '\\' &&
        p[after + 1] != '[') {
      const std::size_t end = after + 1 + cp932::CharLength(p, after + 1);
      visit(Piece{Kind::Range, i, end, true, after + 1});
      i = end;
      continue;
    }
    visit(Piece{Kind::Character, i, after, depth > 0});
    i = after;
  }
}

// A class that holds no character, inside a class or out of one.
constexpr std::string_view kNoCharacter = "[\\x00&&\\x01]";

}  // namespace

std::string FoldWideLetters(std::string_view p) {
  std::string out;
  out.reserve(p.size() * 2);
  ForEachPiece(p, [&](const Piece& piece) {
    const std::size_t length = piece.end - piece.begin;
    if (piece.kind == Piece::Kind::Range) {
      // Kept, with the other case of the letters it takes in.
      out.append(p.substr(piece.begin, length));
      const std::size_t lowLength = piece.high - 1 - piece.begin;
      AppendOtherCase(CodeAt(p, piece.begin, lowLength), CodeAt(p, piece.high, piece.end - piece.high), out);
      return;
    }
    const unsigned code = piece.kind == Piece::Kind::Character ? CodeAt(p, piece.begin, length) : 0;
    if (length != 2 || !IsWideLetter(code)) {
      out.append(p.substr(piece.begin, length));
      return;
    }
    if (!piece.inClass) out += '[';
    out += Bytes(code) + Bytes(OtherCase(code));
    if (!piece.inClass) out += ']';
  });
  return out;
}

std::string MatchingNothingAt(std::string_view p, std::span<const std::size_t> at) {
  if (at.empty()) return std::string(p);
  const auto lacking = [&](std::size_t i) { return std::binary_search(at.begin(), at.end(), i); };
  std::string out;
  out.reserve(p.size() + at.size() * kNoCharacter.size());
  ForEachPiece(p, [&](const Piece& piece) {
    bool nothing = false;
    switch (piece.kind) {
      case Piece::Kind::Syntax: break;
      case Piece::Kind::Escape: nothing = lacking(piece.begin + 1); break;
      case Piece::Kind::Character: nothing = lacking(piece.begin); break;
      case Piece::Kind::Range: nothing = lacking(piece.begin) || lacking(piece.high); break;
    }
    if (nothing) {
      out += kNoCharacter;
    } else {
      out.append(p.substr(piece.begin, piece.end - piece.begin));
    }
  });
  return out;
}

RequiredText RequiredLiteral(std::string_view p, bool matchCase) {
  RequiredText best;
  best.foldCase = !matchCase;
  std::string run;
  std::size_t lastLength = 0;  // bytes of the run's last character, 0 when the last atom was no literal
  bool atStart = true;         // nothing that takes text has come yet
  bool runAtStart = false;     // the run began there
  const auto endRun = [&] {
    if (run.size() > best.text.size()) {
      best.text = run;
      best.prefix = runAtStart;
    }
    run.clear();
    lastLength = 0;
  };
  const auto append = [&](std::string_view character) {
    if (run.empty()) runAtStart = atStart;
    atStart = false;
    run.append(character);
    lastLength = character.size();
  };
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n;) {
    const char c = p[i];
    if (c == '|') return {};
    if (c == '(') {
      const std::string_view options = OptionLetters(p, i);
      if (options.find('x') != std::string_view::npos) return {};
      if (options.find('i') != std::string_view::npos) best.foldCase = true;
      endRun();
      const std::size_t end = SkipGroup(p, i);
      // An option group "(?i)" takes no text; any other group may.
      if (options.empty() || p[end - 1] != ')' || end != i + 3 + options.size()) atStart = false;
      i = end;
      continue;
    }
    if (c == '[') {
      endRun();
      atStart = false;
      i = SkipClass(p, i);
      continue;
    }
    if (c == '?' || c == '*' || c == '{') {
      // What comes before is optional (or repeated a number of times): not required.
      if (lastLength > 0) run.resize(run.size() - lastLength);
      endRun();
      atStart = false;
      const std::size_t end = c == '{' ? IntervalEnd(p, i) : 0;
      i = end > 0 ? end : i + 1;
      continue;
    }
    if (c == '+') {
      endRun();  // the character stays required, but what follows need not touch it
      ++i;
      continue;
    }
    if (c == '\\') {
      const char d = i + 1 < n ? p[i + 1] : '\0';
      const auto b = static_cast<unsigned char>(d);
      if (i + 1 < n && b < 0x80 && !IsAsciiAlnum(d)) {
        append(p.substr(i + 1, 1));  // an escaped sign stands for itself
        i += 2;
      } else {
        endRun();
        // \A, \b and \B take no text.
        if (d != 'A' && d != 'b' && d != 'B') atStart = false;
        i = SkipEscape(p, i);
      }
      continue;
    }
    if (c == '.' || c == '^' || c == '$' || c == ')' || c == ']' || c == '}') {
      endRun();
      if (c != '^') atStart = false;
      ++i;
      continue;
    }
    const std::size_t length = cp932::CharLength(p, i);
    append(p.substr(i, length));
    i += length;
  }
  endRun();
  return best;
}

}  // namespace zen::edit::regex
