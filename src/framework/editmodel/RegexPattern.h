// What the regular-expression matcher works out from a pattern (Oniguruma's syntax, in
// CP932) before it compiles it: the pattern that folds full-width letters, the pattern in which
// characters the text lacks match nothing, and a text that every match holds, which a byte
// scan finds far faster than the regular expression.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zen::edit::regex {

// The pattern with every full-width Latin letter standing for both its cases: "Ａ" outside a
// character class becomes "[Ａａ]", inside one "Ａａ", and a class's range that takes in
// full-width letters of one case takes in the same letters of the other. Escapes, group names
// and everything else are kept as they are. (Oniguruma folds only ASCII letters in Shift_JIS.)
std::string FoldWideLetters(std::string_view pattern);

// The pattern with the characters that start at the byte offsets `at` (in ascending order)
// matching nothing: they stand for characters that the text searched cannot hold. Each becomes
// a class of no character (an escape of one too), and so does a class's range with one at an
// end; in a group's name or a comment it stays as it is.
std::string MatchingNothingAt(std::string_view pattern, std::span<const std::size_t> at);

// A literal text that every match of the pattern holds (the longest run of plain characters
// outside groups and classes that no quantifier makes optional), and whether it is to be
// looked for with letters of either case (the search's, or an inline (?i) in the pattern).
// Empty when there is none to be sure of: an alternation at the top, the extended syntax.
// `prefix` says that every match starts where the text does (nothing but anchors and option
// groups before it).
struct RequiredText {
  std::string text;
  bool foldCase = false;
  bool prefix = false;
};
RequiredText RequiredLiteral(std::string_view pattern, bool matchCase);

}  // namespace zen::edit::regex
