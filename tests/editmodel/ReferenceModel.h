// A deliberately naive edit control for the differential test: the text is one std::string,
// formats are one colour per byte, lines are found by scanning from the start, undo steps are
// the replaced range with its old bytes, a step taken back waits with the bytes it had put
// in. It follows the same documented rules as EditModel
// but shares none of its code or data structures.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/Types.h"

namespace reference {

constexpr int kDefault = -1;  // a byte that follows the default colour

inline bool Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool Trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Character starts from the beginning of s: a lead byte and a trail byte pair, CR and LF are
// characters of their own here. The result holds s.size() as its last entry.
inline std::vector<int> CharStarts(const std::string& s) {
  std::vector<int> starts;
  const int n = static_cast<int>(s.size());
  for (int i = 0; i < n;) {
    starts.push_back(i);
    i += (i + 1 < n && Lead(static_cast<unsigned char>(s[i])) && Trail(static_cast<unsigned char>(s[i + 1]))) ? 2 : 1;
  }
  starts.push_back(n);
  return starts;
}

inline std::string Normalize(const std::string& t) {
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      out += "\r\n";
      ++i;
    } else if (t[i] == '\r' || t[i] == '\n') {
      out += "\r\n";
    } else {
      out += t[i];
    }
  }
  return out;
}

enum class Kind { Other, Typing, DeleteBack, DeleteForward };

struct Step {
  Kind kind = Kind::Other;
  int start = 0;  // replaced range in the text after the step
  int end = 0;
  std::string old;  // what [start, end) replaced
  int anchor = 0;   // selection before the step
  int caret = 0;
  int afterAnchor = 0;  // and after it
  int afterCaret = 0;
  int growth = 0;   // how much longer the step made the text
  // A replace-all: piece starts after the step, the piece length and the old pieces.
  bool bulk = false;
  std::vector<int> pieces;
  int pieceLength = 0;
  int oldLength = 0;
};

enum class Class { Space, Break, Punct, Word, Kana, Double };

inline Class ClassOf(const std::string& c) {
  const auto b = static_cast<unsigned char>(c[0]);
  if (c.size() == 2) return (b == 0x81 && static_cast<unsigned char>(c[1]) == 0x40) ? Class::Space : Class::Double;
  if (b == ' ' || b == '\t') return Class::Space;
  if (b == '\r' || b == '\n') return Class::Break;
  if (std::isalnum(b) || b == '_') return Class::Word;
  if (b >= 0xA6 && b <= 0xDF) return Class::Kana;
  if (b >= 0x80) return Class::Word;
  return Class::Punct;
}

// One change this editor made to the text, for the other editors on it to follow.
struct Change {
  int pos = 0;
  int removed = 0;
  int inserted = 0;
  int lengthBefore = 0;
  bool bulk = false;  // a replace-all: pieces of oldLength at `at` (old text) became newLength
  std::vector<int> at;
  int oldLength = 0;
  int newLength = 0;
};

class Model {
 public:
  std::string text;
  std::vector<Change> changes;  // since the driver last took them
  std::vector<int> colour;  // per byte
  int defaultColour = 0;
  std::optional<int> pending;  // colour of text typed next
  int anchor = 0;
  int caret = 0;
  bool modified = false;
  bool wrap = false;
  int width = 0;
  int section = 128 * 1024;  // bytes of the sections long paragraphs are wrapped in
  int pageLines = 3;
  std::optional<int> desiredX;
  std::deque<Step> steps;
  // Steps taken back, newest last, each with what it had put in (a replace-all: one piece).
  std::vector<std::pair<Step, std::string>> redo;
  bool runOpen = false;
  std::optional<std::string> clipboard;

  int N() const { return static_cast<int>(text.size()); }
  bool InsideBreak(int p) const { return p > 0 && p < N() && text[p - 1] == '\r' && text[p] == '\n'; }
  bool Boundary(int p) const {
    const auto s = CharStarts(text);
    return std::binary_search(s.begin(), s.end(), p);
  }
  int Snap(int p, bool forward) const {
    const auto s = CharStarts(text);
    if (std::binary_search(s.begin(), s.end(), p)) return p;
    auto it = std::upper_bound(s.begin(), s.end(), p);
    return forward ? *it : *(it - 1);
  }
  void SnapSel(int a, int c) {
    if (a == c) {
      anchor = caret = Snap(c, true);
    } else {
      anchor = Snap(a, a > c);
      caret = Snap(c, c > a);
    }
  }
  int SelStart() const { return std::min(anchor, caret); }
  int SelEnd() const { return std::max(anchor, caret); }

  // --- Lines -------------------------------------------------------------------------------
  // A line never starts with a closing bracket, a comma or stop, a small kana, a prolonged
  // sound mark and the like, nor ends with an opening bracket.
  static bool KeepsTheRules(const std::string& before, const std::string& after) {
    static const std::vector<std::string> noStart = {
        ")", "]", "}", "\xA1", "\xA3", "\xA4", "\xA5", "\xB0", "\xDE", "\xDF",
        "\x81\x41", "\x81\x42", "\x81\x43", "\x81\x44", "\x81\x45", "\x81\x46", "\x81\x47", "\x81\x48",
        "\x81\x49", "\x81\x4A", "\x81\x4B", "\x81\x52", "\x81\x53", "\x81\x54", "\x81\x55", "\x81\x58",
        "\x81\x5B", "\x81\x5D", "\x81\x66", "\x81\x68", "\x81\x6A", "\x81\x6C", "\x81\x6E", "\x81\x70",
        "\x81\x72", "\x81\x74", "\x81\x76", "\x81\x78", "\x81\x7A", "\x87\x81",
        "\x82\x9F", "\x82\xA1", "\x82\xA3", "\x82\xA5", "\x82\xA7", "\x82\xC1", "\x82\xE1", "\x82\xE3",
        "\x82\xE5", "\x82\xEC", "\x83\x40", "\x83\x42", "\x83\x44", "\x83\x46", "\x83\x48", "\x83\x62",
        "\x83\x83", "\x83\x85", "\x83\x87", "\x83\x8E", "\x83\x95", "\x83\x96"};
    static const std::vector<std::string> noEnd = {
        "(", "[", "{", "\xA2", "\x81\x65", "\x81\x67", "\x81\x69", "\x81\x6B", "\x81\x6D", "\x81\x6F",
        "\x81\x71", "\x81\x73", "\x81\x75", "\x81\x77", "\x81\x79", "\x87\x80"};
    const auto in = [](const std::vector<std::string>& list, const std::string& c) {
      return std::find(list.begin(), list.end(), c) != list.end();
    };
    for (unsigned char small = 0xA7; small <= 0xAF; ++small) {  // ｧ to ｯ
      if (after == std::string(1, static_cast<char>(small))) return false;
    }
    return !in(noStart, after) && !in(noEnd, before);
  }
  // A line may end after a space (also the full-width one) and between two characters when
  // either is Japanese (two bytes, or half-width kana).
  static bool IsBreakPlace(const std::string& before, const std::string& after) {
    const auto japanese = [](const std::string& c) {
      const auto b = static_cast<unsigned char>(c[0]);
      return (c.size() == 2 && c != "\x81\x40") || (c.size() == 1 && b >= 0xA1 && b <= 0xDF);
    };
    return before == " " || before == "\x81\x40" || japanese(before) || japanese(after);
  }

  int Advance(int x, int pos) const {
    if (text[pos] == '\t') return (x / 8 + 1) * 8;
    const auto s = CharStarts(text);
    const auto it = std::upper_bound(s.begin(), s.end(), pos);
    return x + (*it - pos);
  }
  std::vector<int> ParagraphStarts() const {
    std::vector<int> p{0};
    for (int i = 0; i < N(); ++i) {
      if (text[i] == '\n') p.push_back(i + 1);
    }
    return p;
  }
  std::vector<int> LineStarts() const {
    const std::vector<int> paragraphs = ParagraphStarts();
    if (!wrap || width <= 0) return paragraphs;
    std::vector<int> lines;
    const auto cs = CharStarts(text);
    for (std::size_t k = 0; k < paragraphs.size(); ++k) {
      const int start = paragraphs[k];
      const int end = k + 1 < paragraphs.size() ? paragraphs[k + 1] - 2 : N();
      lines.push_back(start);
      std::vector<int> chars;
      for (int c : cs) {
        if (c >= start && c < end) chars.push_back(c);
      }
      const auto charAt = [&](std::size_t i) {
        const int p = chars[i];
        const int length = (i + 1 < chars.size() ? chars[i + 1] : end) - p;
        return text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(length));
      };
      // Sections: after every `section` bytes from the paragraph's start, a line starts at the
      // first character there that a line may start with (not a space), or at the one half a
      // section on.
      std::vector<std::size_t> sectionStarts;
      for (long long grid = start + static_cast<long long>(section); grid < end; grid += section) {
        const long long limit = std::min<long long>(end, grid + std::max(1, section / 2));
        std::size_t i = 0;
        while (i < chars.size() && chars[i] < grid) ++i;
        for (; i < chars.size(); ++i) {
          if (chars[i] >= limit ||
              (KeepsTheRules(charAt(i - 1), charAt(i)) && IsBreakPlace(charAt(i - 1), charAt(i)) && charAt(i) != " ")) {
            break;
          }
        }
        if (i == chars.size()) break;
        sectionStarts.push_back(i);
      }
      const auto startsSection = [&](std::size_t i) {
        return std::find(sectionStarts.begin(), sectionStarts.end(), i) != sectionStarts.end();
      };
      // Greedy: fill a line until a character overflows it, then break at the line's last
      // place that allows a break, else before that character, and start the next line there;
      // a line also ends where a section does.
      std::size_t first = 0;
      while (true) {
        int x = 0;
        std::size_t lastBreak = 0;
        std::size_t lastFit = 0;
        std::size_t i = first;
        bool sectionEnds = false;
        for (; i < chars.size(); ++i) {
          if (i > first && startsSection(i)) {
            sectionEnds = true;
            break;
          }
          if (i > first && KeepsTheRules(charAt(i - 1), charAt(i))) {
            lastFit = i;
            if (IsBreakPlace(charAt(i - 1), charAt(i))) lastBreak = i;
          }
          const int next = Advance(x, chars[i]);
          if (next > width && i > first && charAt(i) != " ") break;  // a space hangs past the width
          x = next;
        }
        if (i == chars.size()) break;
        // Else a place that at least keeps the rules (a word longer than the line), else here.
        first = sectionEnds ? i : lastBreak > first ? lastBreak : lastFit > first ? lastFit : i;
        lines.push_back(chars[first]);
      }
    }
    return lines;
  }
  int LineCount() const { return static_cast<int>(LineStarts().size()); }
  int LineOf(int pos) const {
    const auto l = LineStarts();
    return static_cast<int>(std::upper_bound(l.begin(), l.end(), pos) - l.begin()) - 1;
  }
  int LineNext(int line) const {
    const auto l = LineStarts();
    return line + 1 < static_cast<int>(l.size()) ? l[line + 1] : N();
  }
  int LineTextEnd(int line) const {
    const auto l = LineStarts();
    const int next = LineNext(line);
    if (line + 1 < static_cast<int>(l.size()) && text[next - 1] == '\n') return next - 2;
    return next;
  }
  int XOf(int pos) const {
    const int line = LineOf(pos);
    const int end = std::min(pos, LineTextEnd(line));
    int x = 0;
    for (int p = LineStarts()[line]; p < end; p = Snap(p + 1, true)) x = Advance(x, p);
    return x;
  }
  int PositionAt(int line, int x) const {
    const int start = LineStarts()[line];
    const int end = LineTextEnd(line);
    int left = 0;
    for (int p = start; p < end;) {
      const int q = Snap(p + 1, true);
      const int right = Advance(left, p);
      if (x < right) return x - left < right - x ? p : q;
      left = right;
      p = q;
    }
    return end;
  }

  // --- Editing -----------------------------------------------------------------------------
  int FormatForInsert(int pos) const {
    if (pending) return *pending;
    if (pos > 0) return colour[pos - 1];
    return colour.empty() ? kDefault : colour[0];
  }
  void Splice(int pos, int length, const std::string& bytes) {
    if (length > 0 || !bytes.empty()) {
      Change change;
      change.pos = pos;
      change.removed = length;
      change.inserted = static_cast<int>(bytes.size());
      change.lengthBefore = N();
      changes.push_back(change);
    }
    text.erase(pos, length);
    colour.erase(colour.begin() + pos, colour.begin() + pos + length);
    const int c = FormatForInsert(pos);
    text.insert(pos, bytes);
    colour.insert(colour.begin() + pos, bytes.size(), c);
    pending.reset();
    desiredX.reset();
    if (length > 0 || !bytes.empty()) modified = true;
  }
  void PushStep(Step s) {
    redo.clear();
    steps.push_back(std::move(s));
    if (steps.size() > 100) steps.pop_front();
  }
  // Replaces the selection (already normalised text) as the control does.
  void ReplaceSelection(const std::string& t, bool record, Kind kind) {
    int s = SelStart();
    int e = SelEnd();
    if (s == e && InsideBreak(s)) {
      s = e = s - 1;
    } else {
      if (InsideBreak(s)) --s;
      if (InsideBreak(e)) ++e;
    }
    Edit(s, e, t, record, kind);
  }
  void Edit(int s, int e, const std::string& t, bool record, Kind kind) {
    if (s == e && t.empty()) return;
    const std::string old = text.substr(s, e - s);
    const int a0 = anchor;
    const int c0 = caret;
    Splice(s, e - s, t);
    const int len = static_cast<int>(t.size());
    if (record) {
      Step* top = steps.empty() ? nullptr : &steps.back();
      bool merged = false;
      if (runOpen && top && top->kind == kind && !top->bulk) {
        redo.clear();
        if (kind == Kind::Typing && old.empty() && s == top->end) {
          top->end += len;
          top->growth += len;
          merged = true;
        } else if (kind == Kind::DeleteBack && t.empty() && top->start == top->end && e == top->start) {
          top->start = top->end = s;
          top->old = old + top->old;
          top->growth -= e - s;
          merged = true;
        } else if (kind == Kind::DeleteForward && t.empty() && top->start == top->end && s == top->start) {
          top->old += old;
          top->growth -= e - s;
          merged = true;
        }
      }
      if (!merged) {
        Step step;
        step.kind = kind;
        step.start = s;
        step.end = s + len;
        step.old = old;
        step.anchor = a0;
        step.caret = c0;
        step.growth = len - (e - s);
        PushStep(step);
      }
      runOpen = kind != Kind::Other;
    } else {
      Rebase(s, e - s, len);
    }
    anchor = caret = Snap(s + len, true);
    if (record) steps.back().afterAnchor = steps.back().afterCaret = caret;
  }
  void Rebase(int pos, int removed, int inserted) {
    runOpen = false;
    redo.clear();
    const int delta = inserted - removed;
    for (int k = static_cast<int>(steps.size()) - 1; k >= 0; --k) {
      Step& st = steps[k];
      const int growth = st.growth;
      if (pos + removed < st.start) {
        st.start += delta;
        st.end += delta;
        st.anchor = std::max(0, st.anchor + delta);
        st.caret = std::max(0, st.caret + delta);
        st.afterAnchor = std::max(0, st.afterAnchor + delta);
        st.afterCaret = std::max(0, st.afterCaret + delta);
        for (int& p : st.pieces) p += delta;
      } else if (pos > st.end) {
        pos -= growth;
      } else {
        steps.erase(steps.begin(), steps.begin() + k + 1);
        return;
      }
    }
  }
  bool Undo() {
    runOpen = false;
    if (steps.empty()) return false;
    Step st = steps.back();
    steps.pop_back();
    pending.reset();
    desiredX.reset();
    redo.emplace_back(st, st.bulk ? text.substr(st.pieces.front(), st.pieceLength) : text.substr(st.start, st.end - st.start));
    if (st.bulk) {
      ApplyPieces(st.pieces, st.pieceLength, st.old, st.oldLength, false);
    } else {
      Splice(st.start, st.end - st.start, st.old);
    }
    SnapSel(std::clamp(st.anchor, 0, N()), std::clamp(st.caret, 0, N()));
    modified = true;
    return true;
  }
  // The step taken back last, made again: what it put in goes back where its old text is.
  bool Redo() {
    runOpen = false;
    if (redo.empty()) return false;
    auto [st, now] = redo.back();
    redo.pop_back();
    pending.reset();
    desiredX.reset();
    if (st.bulk) {
      std::vector<int> before;
      for (std::size_t i = 0; i < st.pieces.size(); ++i) {
        before.push_back(st.pieces[i] - static_cast<int>(i) * (st.pieceLength - st.oldLength));
      }
      ApplyPieces(before, st.oldLength, now, st.pieceLength, true);
    } else {
      Splice(st.start, static_cast<int>(st.old.size()), now);
    }
    SnapSel(std::clamp(st.afterAnchor, 0, N()), std::clamp(st.afterCaret, 0, N()));
    modified = true;
    steps.push_back(st);
    if (steps.size() > 100) steps.pop_front();
    return true;
  }

  // At each position (sorted) `length` bytes give way to a piece; pieces is one repeated piece
  // or one after another. Returns where the pieces start afterwards.
  std::vector<int> ApplyPieces(const std::vector<int>& at, int length, const std::string& pieces, int pieceLength,
                               bool repeated) {
    Change change;
    change.bulk = true;
    change.at = at;
    change.oldLength = length;
    change.newLength = pieceLength;
    change.lengthBefore = N();
    change.pos = at.front();
    change.removed = at.back() + length - at.front();
    std::string t;
    std::vector<int> starts;
    int from = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      t += text.substr(from, at[i] - from);
      starts.push_back(static_cast<int>(t.size()));
      t += repeated ? pieces : pieces.substr(i * pieceLength, pieceLength);
      from = at[i] + length;
    }
    t += text.substr(from);
    change.inserted = starts.back() + pieceLength - at.front();
    changes.push_back(change);
    text = t;
    colour = ColoursAfterPieces(at, length, pieceLength);
    pending.reset();
    desiredX.reset();
    modified = true;
    return starts;
  }

  // The colours after pieces of `length` bytes at `at` became pieceLength long: each byte of
  // a new piece takes the colour of the old byte at its offset (the last one past its end).
  std::vector<int> ColoursAfterPieces(const std::vector<int>& at, int length, int pieceLength) const {
    std::vector<int> c;
    int from = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      c.insert(c.end(), colour.begin() + from, colour.begin() + at[i]);
      for (int j = 0; j < pieceLength; ++j) {
        const int source = at[i] + std::min(j, length - 1);
        c.push_back(source >= 0 ? colour[source] : kDefault);
      }
      from = at[i] + length;
    }
    c.insert(c.end(), colour.begin() + from, colour.end());
    return c;
  }

  // --- Another editor on the same text ------------------------------------------------------
  // Where a position lies after the change [pos, pos + removed) -> inserted: before it (or at
  // an insertion point) it stays, after it it moves, inside it it goes to the start; inside a
  // replace-all's piece it keeps its offset in the piece.
  static int Follow(int p, const Change& c) {
    if (c.bulk) {
      int shift = 0;
      for (int start : c.at) {
        if (start > p) break;
        if (p < start + c.oldLength) return start + shift + std::min(p - start, c.newLength);
        shift += c.newLength - c.oldLength;
      }
      return p + shift;
    }
    if (p <= c.pos) return p;
    if (p >= c.pos + c.removed) return p + c.inserted - c.removed;
    return c.pos;
  }
  // Another editor changed the text to newText by `c` (its whole operation as one change).
  void TakeOthersChange(const std::string& newText, const Change& c) {
    int a = Follow(anchor, c);
    int k = Follow(caret, c);
    if (!c.bulk && c.removed == 0 && anchor != caret) {
      if (anchor == c.pos && anchor < caret) a += c.inserted;
      if (caret == c.pos && caret < anchor) k += c.inserted;
    }
    if (c.bulk) {
      colour = ColoursAfterPieces(c.at, c.oldLength, c.newLength);
    } else {
      colour.erase(colour.begin() + c.pos, colour.begin() + c.pos + c.removed);
      colour.insert(colour.begin() + c.pos, c.inserted, kDefault);
    }
    text = newText;
    Rebase(c.pos, c.removed, c.inserted);
    const int oldCaret = caret;
    SnapSel(a, k);
    if (caret != oldCaret) {
      pending.reset();
      desiredX.reset();
    }
  }
  void TakeLoad(const std::string& newText) {
    text = newText;
    colour.assign(text.size(), kDefault);
    steps.clear();
    redo.clear();
    runOpen = false;
    pending.reset();
    desiredX.reset();
    anchor = caret = 0;
    modified = false;
  }

  // --- Search ------------------------------------------------------------------------------
  static unsigned Fold(const std::string& s, int p, int len) {
    const auto b0 = static_cast<unsigned char>(s[p]);
    if (len == 1) return std::isupper(b0) ? static_cast<unsigned>(std::tolower(b0)) : b0;
    auto b1 = static_cast<unsigned char>(s[p + 1]);
    if (b0 == 0x82 && b1 >= 0x60 && b1 <= 0x79) b1 += 0x21;
    return b0 * 256u + b1;
  }
  bool MatchAt(const std::string& pat, int p, bool matchCase, bool wholeWord) const {
    const int m = static_cast<int>(pat.size());
    if (p + m > N() || !Boundary(p) || InsideBreak(p) || !Boundary(p + m) || InsideBreak(p + m)) return false;
    if (matchCase) {
      if (text.compare(p, m, pat) != 0) return false;
    } else {
      const auto ts = CharStarts(text);
      const auto ps = CharStarts(pat);
      for (std::size_t k = 0; k + 1 < ps.size(); ++k) {
        const int q = p + ps[k];
        const int len = ps[k + 1] - ps[k];
        if (!std::binary_search(ts.begin(), ts.end(), q) || !std::binary_search(ts.begin(), ts.end(), q + len)) return false;
        if (Fold(text, q, len) != Fold(pat, ps[k], len)) return false;
      }
    }
    if (wholeWord) {
      const auto ts = CharStarts(text);
      auto charAt = [&](int q) {
        const auto it = std::upper_bound(ts.begin(), ts.end(), q);
        return text.substr(q, *it - q);
      };
      auto prevStart = [&](int q) { return *(std::lower_bound(ts.begin(), ts.end(), q) - 1); };
      auto boundary = [](Class a, Class b) { return a != b || !(a == Class::Word || a == Class::Kana || a == Class::Double); };
      if (p > 0 && !boundary(ClassOf(charAt(prevStart(p))), ClassOf(charAt(p)))) return false;
      if (p + m < N() && !boundary(ClassOf(charAt(prevStart(p + m))), ClassOf(charAt(p + m)))) return false;
    }
    return true;
  }
  int Find(const std::string& pat, int from, bool matchCase, bool wholeWord) const {
    for (int p = from; p + static_cast<int>(pat.size()) <= N(); ++p) {
      if (MatchAt(pat, p, matchCase, wholeWord)) return p;
    }
    return -1;
  }
};

}  // namespace reference
