// Where a wrapped line may end, for Japanese text as for Latin: after a space, and between
// two characters when either is Japanese (double-byte or half-width kana), except before a
// character that may not start a line (closing brackets, "。", "、", small kana, the
// prolonged sound mark and the like) and after one that may not end it (opening brackets).
#pragma once

namespace zen::edit {

struct BreakTraits {
  bool space = false;    // a line may end after it
  bool wide = false;     // Japanese: a line may end before or after it
  bool noStart = false;  // never the first character of a line
  bool noEnd = false;    // never the last character of a line
};

// The traits of a character given as one byte, or as lead * 256 + trail.
BreakTraits BreakTraitsOf(unsigned code);

// Whether a break between these two characters keeps the rules of where lines start and end.
constexpr bool KeepsTheRules(const BreakTraits& before, const BreakTraits& after) {
  return !before.noEnd && !after.noStart;
}

// Whether a line may end between these two characters.
constexpr bool MayBreakBetween(const BreakTraits& before, const BreakTraits& after) {
  return KeepsTheRules(before, after) && (before.space || before.wide || after.wide);
}

}  // namespace zen::edit
