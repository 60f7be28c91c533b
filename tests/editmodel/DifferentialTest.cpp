// Long random sequences of edits, selections, keys, undo, redo, search and wrap changes, run on
// the edit model and on a naive reference model (ReferenceModel.h); every query must agree
// after every step. With several editors on one text, each step is made in one of them and
// every query of every editor must agree. In the partial-layout runs a wrapped text is laid
// out only as far as something asked (the window's lines, a scroll, exact queries), in
// sections of a few bytes, and the rest is estimated; there each editor's window repaints only
// the lines each report names, and the rows it leaves must show what they did.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "EditTestSupport.h"
#include "ReferenceModel.h"
#include "framework/base/Constants.h"

using namespace edittest;
using zen::edit::EditModel;

namespace {

// The lone 0x83 is a CP932 lead byte: an "A" or a backslash put after it becomes its trail byte.
// Edits can therefore join or split characters, which is what the snapping in both models has to
// cope with.
const std::vector<std::string> kUnits = {"a", "b", "o", "f", " ", "\t", "A", "\\", "1", ",",
                                         kA, kSo, kHyo, kWideA, kWideLa, kWideSpace, "\x83",
                                         "\x81\x42", "\x81\x75", "\x81\x76", "\x82\xE1", "\xA7", "(", ")"};  // 。「」ゃｧ()
// The edit model gets these forms raw and the reference gets them through Normalize. The driver's
// own arithmetic counts a break ending in \n as two bytes.
const std::vector<std::string> kBreaks = {"\r\n", "\n", "\r"};
const std::vector<UINT> kKeys = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_DELETE};

// Only the colour is flagged in the mask, so applying this format leaves the other attributes
// alone.
CHARFORMAT ColourFormat(COLORREF colour) {
  CHARFORMAT f;
  f.dwMask = CFM_COLOR;
  f.crTextColor = colour;
  return f;
}

// A window of an editor that repaints only what each report asks for: the rows it shows (the
// page and the one that may show in part) are kept as last painted, and after each report
// every row that the report leaves alone must still show its text, its part of the selection
// and the caret as it did. A report that names the lines names those that changed and, when
// the lines after them moved and they reach the window, every row after them.
class PaintedRows final : public zen::edit::EditClient {
 public:
  explicit PaintedRows(const EditModel& model) : m_model(model) {}
  void OnEdited(const zen::edit::EditReport& report) override {
    std::vector<Row> now = Rows();
    if (report.lines && now.size() == m_rows.size() && m_fault.empty()) {
      const int top = m_model.FirstVisibleLine();
      const auto& lines = *report.lines;
      for (std::size_t row = 0; row < now.size(); ++row) {
        const int line = top + static_cast<int>(row);
        const bool repainted = (line >= lines.first && line <= lines.last) || (lines.below && lines.last >= top && line > lines.last);
        if (!repainted && now[row] != m_rows[row]) {
          m_fault = "row " + std::to_string(row) + " shows " + Show(now[row]) + " instead of " + Show(m_rows[row]) + " but the report names lines " + std::to_string(lines.first) + " to " + std::to_string(lines.last) +
                    (lines.below ? " and below" : "") + " with the top at " + std::to_string(top);
        }
      }
    }
    m_rows = std::move(now);
  }
  // What went wrong first, if anything.
  const std::string& Fault() const { return m_fault; }

 private:
  struct Row {
    std::string text;
    int selectedFrom;  // in the row's text, -1 for none
    int selectedTo;
    int caret;         // in the row's text, -1 when it is on another row
    bool operator==(const Row&) const = default;
  };
  static std::string Show(const Row& row) {
    return "\"" + row.text + "\" (selected " + std::to_string(row.selectedFrom) + " to " + std::to_string(row.selectedTo) +
           ", caret " + std::to_string(row.caret) + ")";
  }
  std::vector<Row> Rows() const {
    const std::string text = m_model.GetText();
    const int length = static_cast<int>(text.size());
    int selStart = 0, selEnd = 0;
    m_model.GetSel(selStart, selEnd);
    const int caret = m_model.GetCaret();
    std::vector<Row> rows;
    const int count = m_model.ShownLineCount();
    for (int line = m_model.FirstVisibleLine(); line < count && line <= m_model.FirstVisibleLine() + m_model.GetPageLines(); ++line) {
      const int start = m_model.ShownLineStart(line);
      const int end = line + 1 < count ? m_model.ShownLineStart(line + 1) : length;
      const int from = std::max(selStart, start), to = std::min(selEnd, end);
      const bool last = line + 1 == count;
      rows.push_back({text.substr(start, end - start), from < to ? from - start : -1, from < to ? to - start : -1,
                      caret >= start && (caret < end || (last && caret == end)) ? caret - start : -1});
    }
    return rows;
  }

  const EditModel& m_model;
  std::vector<Row> m_rows;
  std::string m_fault;
};

class Driver {
 public:
  // `partial`: every text is laid out a part at a time, paragraphs are wrapped in sections of
  // a few bytes, ranges of 48 bytes or more by three threads, each editor has a window of
  // three lines to lay out first, and the steps include scrolling and exact queries.
  explicit Driver(unsigned seed, int editors = 1, bool partial = false)
      : m_random(seed), m_doc(std::make_shared<zen::edit::TextDocument>()), m_partial(partial) {
    const int section = 3 + Pick(30);
    for (int i = 0; i < editors; ++i) {
      m_reals.push_back(std::make_unique<EditModel>(m_doc));
      m_reals.back()->SetPageLines(3);
      m_refs.emplace_back();
      if (partial) {
        m_reals.back()->SetLayoutLimits(0, section);
        m_reals.back()->SetParallelLayout(48, 3);
        m_reals.back()->SetViewport(400, 3, 1);
        m_refs.back().section = section;
        m_windows.push_back(std::make_unique<PaintedRows>(*m_reals.back()));
        m_reals.back()->SetClient(m_windows.back().get());
      }
    }
  }

  // Compares after every `compareEvery` steps; between comparisons nothing asks for the
  // lines, so edits, formats and wrap changes meet lines still waiting to be laid out.
  void Run(int steps, int compareEvery = 1) {
    for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i) {
      Step();
      for (const auto& window : m_windows) ASSERT_EQ(window->Fault(), "") << History();
      if ((i + 1) % compareEvery == 0) Compare();
    }
  }

 private:
  // Gives 0 to n - 1, so n must be at least 1; callers whose range may be empty add one or more.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  bool Coin(int percent = 50) { return Pick(100) < percent; }
  // Reaches past both ends on purpose. For a text of 10 bytes it gives 0 to 11, or in about one
  // case of twenty -12 to -1, to exercise the clamping in SetSel.
  int Position() { return Pick(Ref().N() + 2) - (Coin(5) ? Ref().N() + 2 : 0); }

  std::string Text(int maxUnits) {
    std::string t;
    // The loop counts units, not bytes, and may run zero times, which yields an empty string.
    for (int i = Pick(maxUnits + 1); i > 0; --i) t += Coin(12) ? kBreaks[Pick(3)] : kUnits[Pick(kUnits.size())];
    return t;
  }
  std::string Pattern() {
    // A piece of the text itself makes a hit likely. It is cut by bytes, so it can start or end
    // inside a character or a line break, and substr shortens it at the end of the text.
    if (Ref().N() > 0 && Coin(40)) {
      const int at = Pick(Ref().N());
      return Ref().text.substr(at, 1 + Pick(3));
    }
    static const std::vector<std::string> patterns = {"a", "o", "fo", "\\", kSo, kWideLa, "A", "\r\n", "\n", "\x83", "o ",
                                                      "b" + kA, kA, "ab"};
    return patterns[Pick(patterns.size())];
  }
  void Log(const std::string& what) {
    m_log.push_back(what);
    // Keeps the last 25 entries, enough to see what led to a failure without printing the whole
    // run.
    if (m_log.size() > 25) m_log.erase(m_log.begin());
  }
  std::string History() const {
    std::ostringstream out;
    for (const auto& l : m_log) out << "  " << l << "\n";
    return out.str();
  }
  static std::string Show(const std::string& s) {
    std::ostringstream out;
    // Unsigned, so that a byte such as 0x83 prints as \x83 and not as a negative number's digits.
    // The hex is not padded: a line break shows as \xd\xa.
    for (unsigned char c : s) {
      if (c >= 0x20 && c < 0x7F && c != '\\') {
        out << c;
      } else {
        out << "\\x" << std::hex << static_cast<int>(c) << std::dec;
      }
    }
    return out.str();
  }

  EditModel& Real() { return *m_reals[m_current]; }
  reference::Model& Ref() { return m_refs[m_current]; }
  const reference::Model& Ref() const { return m_refs[m_current]; }

  void Step() {
    // Layout steps touch no text, so there is nothing to propagate after them. When m_partial is
    // off no number is drawn here.
    if (m_partial && Coin(10)) {
      LayoutStep();
      return;
    }
    if (m_reals.size() > 1 && Coin(30)) {
      m_current = static_cast<std::size_t>(Pick(static_cast<int>(m_reals.size())));
      Log("Window " + std::to_string(m_current));
    }
    StepInCurrent();
    Propagate();
  }

  // What the current editor's step did to the text reaches the other editors as one change.
  void Propagate() {
    reference::Model& source = Ref();
    std::vector<reference::Change> changes = std::move(source.changes);
    // A moved-from vector has no promised content, so it is emptied explicitly before the next
    // step adds to it.
    source.changes.clear();
    // The modified flag belongs to the shared text and can change without an edit, as with
    // SetModify or a colour, so it is passed on before the early return.
    for (reference::Model& other : m_refs) other.modified = source.modified;
    if (changes.empty()) return;
    reference::Change whole;
    if (changes.size() == 1) {
      whole = changes.front();
    } else {
      // Joins several changes into one span: the smallest start and the shortest untouched tail.
      // Say 10 bytes have 1 byte at 2 replaced by 3, then 1 byte at 8 removed from the resulting
      // 12. Start is 2 and tail 3, so removed is 10 - 3 - 2 = 5 and inserted is 11 - 3 - 2 = 6.
      int start = changes.front().pos;
      int tail = changes.front().lengthBefore - changes.front().pos - changes.front().removed;
      for (const reference::Change& c : changes) {
        start = std::min(start, c.pos);
        tail = std::min(tail, c.lengthBefore - c.pos - c.removed);
      }
      whole.pos = start;
      whole.removed = changes.front().lengthBefore - tail - start;
      whole.inserted = source.N() - tail - start;
    }
    // The source has already made the change itself; the others get its final text together with
    // the span.
    for (reference::Model& other : m_refs) {
      if (&other != &source) other.TakeOthersChange(source.text, whole);
    }
  }

  void StepInCurrent() {
    reference::Model& r = Ref();
    if (Coin(4)) {
      Redo();
      return;
    }
    const int kind = r.N() > 250 ? 0 : Pick(100);
    if (kind < 3 || r.N() > 250) {  // keep the text small: select a lot and delete it
      const int a = Pick(r.N() / 2 + 1);
      SetSel(a, a + r.N() / 2);
      ReplaceSel("", Coin());
    } else if (kind < 18) {
      SetSel(Position(), Position());
    } else if (kind < 30) {
      ReplaceSel(Text(4), Coin(70));
    } else if (kind < 50) {
      Char(Coin(10) ? std::string(Coin() ? "\b" : "\r") : (Coin(5) ? kSo + "a" : kUnits[Pick(kUnits.size())]));
    } else if (kind < 64) {
      Key(kKeys[Pick(kKeys.size())], Coin(30), Coin(20));
    } else if (kind < 72) {
      Undo();
    } else if (kind < 76) {
      Find(Pattern(), Coin(), Coin(20));
    } else if (kind < 80) {
      if (Coin()) SetSel(0, 0);
      ReplaceAll(Pattern(), Coin(30) ? "" : Text(2), Coin(), Coin(20));
    } else if (kind < 84) {
      Wrap(Coin(70), 1 + Pick(12));
    } else if (kind < 88) {
      Colour(Pick(3), Coin(85));
    } else if (kind < 94) {
      Clip(Pick(3));
    } else if (kind < 96) {
      Log("SetModify(false)");
      Real().SetModify(false);
      r.modified = false;
    } else {
      Load(Text(12));
    }
  }

  // Steps that leave every text to be laid out anew (a new width), or change nothing but
  // what is laid out: a scroll, or an exact query answered at once, in some editor.
  void LayoutStep() {
    if (Coin(40)) {
      Wrap(Coin(80), 1 + Pick(12));
      return;
    }
    const std::size_t k = static_cast<std::size_t>(Pick(static_cast<int>(m_reals.size())));
    EditModel& m = *m_reals[k];
    if (Coin()) {
      const int line = Pick(m.ShownLineCount() + 2);
      Log("Window " + std::to_string(k) + ": ScrollTo(" + std::to_string(line) + ")");
      m.ScrollTo(line, 0);
    } else {
      const std::vector<int> lines = m_refs[k].LineStarts();
      const int pos = Pick(m_refs[k].N() + 1);
      Log("Window " + std::to_string(k) + ": LineFromChar(" + std::to_string(pos) + ")");
      const int line = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), pos) - lines.begin()) - 1;
      EXPECT_EQ(m.LineFromChar(pos), line) << History();
    }
  }

  // The shown numbering where lines are estimated: each line starts at a character start, in
  // order, and the count holds every paragraph.
  void CompareShownLines(const EditModel& m, const reference::Model& r) {
    const int count = m.ShownLineCount();
    ASSERT_GE(count, static_cast<int>(r.ParagraphStarts().size())) << History();
    for (int q = 0; q < 3; ++q) {
      const int line = Pick(count);
      const int start = m.ShownLineStart(line);
      ASSERT_TRUE(start == r.N() || (r.Boundary(start) && !r.InsideBreak(start)))
          << "shown line " << line << " starts at " << start << "\n" << History();
      ASSERT_LE(start, m.ShownLineStart(line + 1)) << "shown line " << line << "\n" << History();
    }
  }

  // The window's lines as the shown numbering gives them are the complete layout's lines from
  // the one at the top of the window down.
  void CompareWindowLines(const EditModel& m, const std::vector<int>& lines) {
    // While a text is partly laid out the shown line numbers need not be the exact ones, so the
    // top line is looked up by where it starts, not by its number.
    const int first = m.FirstVisibleLine();
    const auto top = std::find(lines.begin(), lines.end(), m.ShownLineStart(first));
    ASSERT_NE(top, lines.end()) << "the top line starts where no line does\n" << History();
    // Three lines, as set by SetViewport in the constructor; a text that ends sooner cuts the loop
    // short.
    for (int i = 0; i < 3 && top + i != lines.end(); ++i) {
      ASSERT_EQ(m.ShownLineStart(first + i), *(top + i)) << "window line " << i << "\n" << History();
    }
  }

  // A few exact queries in random order, before anything else has laid the text out.
  void CompareExactQueries(const EditModel& m, const reference::Model& r, const std::vector<int>& lines) {
    const int count = static_cast<int>(lines.size());
    // The order is random so that either kind of query can be the one that has to drive the layout
    // forward.
    for (int q = 0; q < 3; ++q) {
      if (Coin()) {
        const int pos = Pick(r.N() + 1);
        const int line = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), pos) - lines.begin()) - 1;
        ASSERT_EQ(m.LineFromChar(pos), line) << "first queries: pos " << pos << "\n" << History();
      } else {
        const int line = Pick(count + 2);
        ASSERT_EQ(m.LineIndex(line), line < count ? lines[line] : -1) << "first queries: line " << line << "\n" << History();
      }
    }
  }

 public:
  // One scripted step in editor k, the others following, then every query compared.
  template <typename Act>
  void In(std::size_t k, Act act) {
    m_current = k;
    Log("Window " + std::to_string(k));
    // An act may hold several calls. Their changes reach the other editors merged into one,
    // whereas Run propagates after each step.
    act(*this);
    Propagate();
    Compare();
  }
  bool CanUndo(std::size_t k) const { return m_reals[k]->CanUndo(); }

  void SetSel(int s, int e) {
    Log("SetSel(" + std::to_string(s) + "," + std::to_string(e) + ")");
    Real().SetSel(s, e);
    reference::Model& r = Ref();
    const int n = r.N();
    // The end is settled first, then a negative start overrides it and collapses both to the
    // caret. With 10 bytes and the caret at 4, (3,-1) becomes (3,10) and (-1,20) becomes (4,4). A
    // start beyond the end of the text is cut to it and may stay behind e.
    if (e < 0 || e > n) e = n;
    if (s < 0) s = e = r.caret;
    s = std::min(s, n);
    r.runOpen = false;
    r.desiredX.reset();
    const int oldCaret = r.caret;
    r.SnapSel(s, e);
    // A colour chosen at an empty selection waits for the next typing and is lost once the caret
    // moves. The comparison comes after snapping, which may bring the caret back to where it was.
    if (r.caret != oldCaret) r.pending.reset();
  }

  void ReplaceSel(const std::string& t, bool canUndo) {
    Log("ReplaceSel(\"" + Show(t) + "\"," + (canUndo ? "undo" : "no undo") + ")");
    Real().ReplaceSel(t, canUndo);
    Ref().runOpen = false;
    Ref().desiredX.reset();
    // The edit model got the raw text and normalizes it itself; the reference is handed the
    // normalized form. Closing the typed run above keeps later typing out of the earlier undo
    // step.
    Ref().ReplaceSelection(reference::Normalize(t), canUndo, reference::Kind::Other);
  }

  // Changes the reference alone, since Char or Key has already had the edit model do its own
  // deletion. A selection is removed as a plain replacement; otherwise one character goes, in the
  // direction given.
  void DeleteChar(bool forward) {
    reference::Model& r = Ref();
    int s = r.SelStart();
    int e = r.SelEnd();
    if (s != e) {
      r.runOpen = false;
      r.ReplaceSelection("", true, reference::Kind::Other);
      return;
    }
    // A caret between \r and \n deletes both bytes whichever key was pressed, so half a break is
    // never left behind.
    if (r.InsideBreak(s)) {
      --s;
      ++e;
    } else if (forward) {
      e = NextChar(s);
    } else {
      s = PrevChar(e);
    }
    // At an end of the text the range is empty, since PrevChar(0) is 0 and NextChar(N) is N. The
    // kind tells Backspace from Delete for undo.
    r.Edit(s, e, "", true, forward ? reference::Kind::DeleteForward : reference::Kind::DeleteBack);
  }

  void Char(const std::string& c) {
    Log("Char(\"" + Show(c) + "\")");
    Real().Char(c);
    reference::Model& r = Ref();
    r.desiredX.reset();
    // Backspace and ordinary typing do not close the run here, so undo can join neighbouring ones.
    // Enter closes it and becomes a step of its own.
    if (c == "\b") {
      DeleteChar(false);
    } else if (c == "\r") {
      r.runOpen = false;
      r.ReplaceSelection("\r\n", true, reference::Kind::Other);
    } else {
      r.ReplaceSelection(reference::Normalize(c), true, reference::Kind::Typing);
    }
  }

  int PrevChar(int p) const {
    if (p <= 0) return 0;
    // A break is passed as a whole: in "a\r\nb", PrevChar(3) is 1 and NextChar(1) is 3. Elsewhere
    // Snap moves off the middle of a double-byte character, back here and forward in NextChar.
    if (p >= 2 && Ref().text[p - 1] == '\n') return p - 2;
    return Ref().Snap(p - 1, false);
  }
  int NextChar(int p) const {
    const std::string& t = Ref().text;
    if (p >= Ref().N()) return Ref().N();
    if (t[p] == '\r' && p + 1 < Ref().N() && t[p + 1] == '\n') return p + 2;
    return Ref().Snap(p + 1, true);
  }
  reference::Class ClassAt(int p) const {
    const std::string& t = Ref().text;
    const int q = NextChar(p);
    // A \r\n pair is classed by its \r alone, while a double-byte character is passed with both
    // bytes.
    return reference::ClassOf(t.substr(p, q - p == 2 && t[p] == '\r' ? 1 : q - p));
  }
  // The classes whose runs Ctrl+Right passes as one unit; spaces and breaks have rules of their
  // own.
  static bool WordLike(reference::Class c) {
    return c == reference::Class::Word || c == reference::Class::Kana || c == reference::Class::Double ||
           c == reference::Class::Punct;
  }
  // Passes the run of one class and then the spaces after it, so it stops where the next word
  // begins: "ab  cd" goes from 0 to 4. A break is a stop of its own and is passed alone.
  int WordRight(int p) const {
    const int n = Ref().N();
    if (p >= n) return n;
    if (Ref().InsideBreak(p)) return p + 1;
    const reference::Class kind = ClassAt(p);
    if (kind == reference::Class::Break) return NextChar(p);
    if (WordLike(kind)) {
      while (p < n && ClassAt(p) == kind) p = NextChar(p);
    }
    while (p < n && ClassAt(p) == reference::Class::Space) p = NextChar(p);
    return p;
  }
  int WordLeft(int p) const {
    if (Ref().InsideBreak(p)) return p - 1;
    const int start = p;
    while (p > 0 && ClassAt(PrevChar(p)) == reference::Class::Space) p = PrevChar(p);
    if (p == 0) return 0;
    const reference::Class kind = ClassAt(PrevChar(p));
    // A break met after passing spaces ends the move at the line's start; met at once, it is
    // stepped over. In "ab\r\n  c" the caret goes from 6 to 4, then from 4 to 2.
    if (kind == reference::Class::Break) return p == start ? PrevChar(p) : p;
    p = PrevChar(p);
    while (p > 0 && ClassAt(PrevChar(p)) == kind) p = PrevChar(p);
    return p;
  }
  // Without extend the anchor follows the caret and the selection collapses. keepX is for vertical
  // moves, which must keep the remembered column.
  void MoveCaret(int pos, bool extend, bool keepX) {
    reference::Model& r = Ref();
    r.runOpen = false;
    if (!keepX) r.desiredX.reset();
    if (pos != r.caret) r.pending.reset();
    if (!extend) r.anchor = pos;
    r.caret = pos;
  }
  int Vertical(int lines) {
    reference::Model& r = Ref();
    // The column is taken at the first vertical move and kept through the next ones, so passing a
    // short line does not lose it. The target line is clamped, so Up in the first line stays
    // there.
    if (!r.desiredX) r.desiredX = r.XOf(r.caret);
    const int line = std::clamp(r.LineOf(r.caret) + lines, 0, r.LineCount() - 1);
    return r.PositionAt(line, *r.desiredX);
  }

  void Key(UINT vk, bool shift, bool ctrl) {
    Log("Key(" + std::to_string(vk) + (shift ? ",shift" : "") + (ctrl ? ",ctrl" : "") + ")");
    const bool handled = Real().KeyDown(vk, shift, ctrl);
    reference::Model& r = Ref();
    const int s = r.SelStart();
    const int e = r.SelEnd();
    // Left or Right without Shift drops a selection to its edge instead of moving: with 3 to 7
    // selected, Left gives 3 and Right gives 7, with Ctrl as well.
    const bool collapse = !shift && s != e;
    const int line = r.LineOf(r.caret);
    bool expected = true;
    switch (vk) {
      case VK_LEFT: MoveCaret(collapse ? s : (ctrl ? WordLeft(r.caret) : PrevChar(r.caret)), shift, false); break;
      case VK_RIGHT: MoveCaret(collapse ? e : (ctrl ? WordRight(r.caret) : NextChar(r.caret)), shift, false); break;
      case VK_UP: MoveCaret(Vertical(-1), shift, true); break;
      case VK_DOWN: MoveCaret(Vertical(1), shift, true); break;
      case VK_PRIOR: MoveCaret(Vertical(-r.pageLines), shift, true); break;
      case VK_NEXT: MoveCaret(Vertical(r.pageLines), shift, true); break;
      case VK_HOME: MoveCaret(ctrl ? 0 : r.LineStarts()[line], shift, false); break;
      case VK_END: MoveCaret(ctrl ? r.N() : r.LineTextEnd(line), shift, false); break;
      case VK_DELETE:
        // With Shift or Ctrl the model must report Delete as not handled and leave the text alone.
        if (shift || ctrl) {
          expected = false;
        } else {
          DeleteChar(true);
        }
        break;
    }
    EXPECT_EQ(handled, expected) << History();
  }

  void Undo() {
    Log("Undo");
    const bool real = Real().Undo();
    // Both sides are asked even when nothing can be undone, so the refusal is compared too.
    EXPECT_EQ(real, Ref().Undo()) << History();
  }

  void Redo() {
    Log("Redo");
    const bool real = Real().Redo();
    EXPECT_EQ(real, Ref().Redo()) << History();
  }

  void Find(const std::string& pattern, bool matchCase, bool wholeWord) {
    Log("Find(\"" + Show(pattern) + "\"," + std::to_string(matchCase) + std::to_string(wholeWord) + ")");
    const bool found = Real().FindText(pattern, matchCase, wholeWord);
    reference::Model& r = Ref();
    const std::string p = reference::Normalize(pattern);
    // The search starts at the end of the selection, so repeating it moves on from the last hit.
    // An empty pattern counts as not found, and a miss leaves the reference's state untouched.
    const int at = p.empty() ? -1 : r.Find(p, r.SelEnd(), matchCase, wholeWord);
    EXPECT_EQ(found, at >= 0) << History();
    if (at >= 0) {
      r.runOpen = false;
      r.desiredX.reset();
      r.pending.reset();
      r.anchor = at;
      r.caret = at + static_cast<int>(p.size());
    }
  }

  void ReplaceAll(const std::string& find, const std::string& replace, bool matchCase, bool wholeWord) {
    Log("ReplaceAll(\"" + Show(find) + "\",\"" + Show(replace) + "\"," + std::to_string(matchCase) +
        std::to_string(wholeWord) + ")");
    const int count = Real().ReplaceAll(find, replace, matchCase, wholeWord);
    reference::Model& r = Ref();
    const std::string p = reference::Normalize(find);
    const std::string q = reference::Normalize(replace);
    std::vector<int> found;
    if (!p.empty()) {
      for (int at = r.Find(p, r.SelStart(), matchCase, wholeWord); at >= 0;
           at = r.Find(p, at + static_cast<int>(p.size()), matchCase, wholeWord)) {
        found.push_back(at);
      }
    }
    EXPECT_EQ(count, static_cast<int>(found.size())) << History();
    if (found.empty()) return;
    r.runOpen = false;
    r.desiredX.reset();
    reference::Step step;
    step.bulk = true;
    step.anchor = r.anchor;
    step.caret = r.caret;
    for (int at : found) step.old += r.text.substr(at, p.size());
    step.oldLength = static_cast<int>(p.size());
    step.pieceLength = static_cast<int>(q.size());
    step.pieces = r.ApplyPieces(found, static_cast<int>(p.size()), q, static_cast<int>(q.size()), true);
    step.start = found.front();
    step.end = step.pieces.back() + static_cast<int>(q.size());
    step.growth = static_cast<int>(found.size()) * (static_cast<int>(q.size()) - static_cast<int>(p.size()));
    step.afterAnchor = step.afterCaret = r.Snap(step.end, true);
    r.PushStep(step);
    r.anchor = r.caret = step.afterCaret;
  }

  void Wrap(bool on, int width) {
    Log(std::string("Wrap(") + (on ? "on," : "off,") + std::to_string(width) + ")");
    Real().SetWordWrap(on ? 1 : 0);
    Real().SetWrapWidth(width);
    // Called after both settings are in place, so the new layout sees the switch and the width
    // together. Wrap belongs to one editor, so the others are not told.
    Real().WrapChanged();
    Ref().wrap = on;
    Ref().width = width;
  }

  void Colour(int which, bool selection) {
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0)};
    const COLORREF c = colours[which];
    Log("Colour(" + std::to_string(which) + (selection ? ",selection)" : ",default)"));
    reference::Model& r = Ref();
    // Set in all cases, even when the format reaches no character yet.
    r.modified = true;
    if (!selection) {
      Real().SetDefaultCharFormat(ColourFormat(c));
      // Bytes marked kDefault look this value up when compared, so text without a colour of its
      // own changes at once.
      r.defaultColour = static_cast<int>(c);
      return;
    }
    Real().SetSelectionCharFormat(ColourFormat(c));
    if (r.SelStart() == r.SelEnd()) {
      // With nothing selected the colour waits for the next insertion; otherwise it is stored for
      // each selected byte.
      r.pending = static_cast<int>(c);
    } else {
      std::fill(r.colour.begin() + r.SelStart(), r.colour.begin() + r.SelEnd(), static_cast<int>(c));
    }
  }

  void Clip(int which) {
    reference::Model& r = Ref();
    const bool selected = r.anchor != r.caret;
    const std::string selection = r.text.substr(r.SelStart(), r.SelEnd() - r.SelStart());
    if (which == 0) {
      Log("Copy");
      Real().Copy(m_clipboard);
      // Copying or cutting without a selection leaves the clipboard as it was, so a later Paste
      // still inserts the earlier text.
      if (selected) m_refClipboard = selection;
    } else if (which == 1) {
      Log("Cut");
      Real().Cut(m_clipboard);
      if (selected) {
        m_refClipboard = selection;
        r.runOpen = false;
        r.desiredX.reset();
        r.ReplaceSelection("", true, reference::Kind::Other);
      }
    } else {
      Log("Paste");
      Real().Paste(m_clipboard);
      // Unset until the first copy or cut, and pasting then changes nothing, not even the typed
      // run.
      if (m_refClipboard && !m_refClipboard->empty()) {
        r.runOpen = false;
        r.desiredX.reset();
        r.ReplaceSelection(reference::Normalize(*m_refClipboard), true, reference::Kind::Other);
      }
    }
  }

  void Load(const std::string& bytes) {
    Log("Load(\"" + Show(bytes) + "\")");
    Real().Load(bytes);
    // Loading replaces the text that all editors share, so each reference takes it directly and
    // not as a propagated change.
    for (reference::Model& r : m_refs) r.TakeLoad(reference::Normalize(bytes));
  }

  void Compare() {
    for (std::size_t k = 0; k < m_reals.size() && !::testing::Test::HasFailure(); ++k) Compare(k);
  }

  void Compare(std::size_t k) {
    SCOPED_TRACE("editor " + std::to_string(k));
    const reference::Model& r = m_refs[k];
    const EditModel& m = *m_reals[k];
    ASSERT_EQ(m.GetText(), r.text) << History();
    ASSERT_EQ(m.GetAnchor(), r.anchor) << History();
    ASSERT_EQ(m.GetCaret(), r.caret) << History();
    ASSERT_EQ(m.CanUndo(), !r.steps.empty()) << History();
    ASSERT_EQ(m.CanRedo(), !r.redo.empty()) << History();
    ASSERT_EQ(m.GetModify(), r.modified) << History();
    ASSERT_EQ(m.GetTextLength(), r.N());
    const std::vector<int> lines = r.LineStarts();
    const int count = static_cast<int>(lines.size());
    if (m_partial) {
      CompareShownLines(m, r);
      if (::testing::Test::HasFatalFailure()) return;
      CompareWindowLines(m, lines);
      if (::testing::Test::HasFatalFailure()) return;
      CompareExactQueries(m, r, lines);
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(m.GetLineCount(), count) << History();
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(m.LineIndex(i), lines[i]) << "line " << i << "\n" << History();
      const int next = i + 1 < count ? lines[i + 1] : r.N();
      const int textEnd = (i + 1 < count && r.text[next - 1] == '\n') ? next - 2 : next;
      ASSERT_EQ(m.LineLength(lines[i]), textEnd - lines[i]) << "line " << i << "\n" << History();
      ASSERT_EQ(m.GetDisplayLineText(i), r.text.substr(lines[i], textEnd - lines[i])) << History();
      const int limit = Pick(next - lines[i] + 2);
      int expected = std::min(limit, next - lines[i]);
      if (lines[i] + expected < next) expected = r.Snap(lines[i] + expected, false) - lines[i];
      ASSERT_EQ(Line(m, i, limit), r.text.substr(lines[i], expected)) << "GetLine " << i << "\n" << History();
      // Colours as a painter sees them: each character in the colour of its first byte.
      std::vector<int> shown;
      for (const auto& run : m.GetDisplayLineRuns(i)) shown.insert(shown.end(), run.length, static_cast<int>(run.format.crTextColor));
      std::vector<int> wanted;
      for (int p = lines[i]; p < textEnd;) {
        const int q = std::min(r.Snap(p + 1, true), textEnd);
        const int c = r.colour[p] == reference::kDefault ? r.defaultColour : r.colour[p];
        wanted.insert(wanted.end(), q - p, c);
        p = q;
      }
      ASSERT_EQ(shown, wanted) << "colours of line " << i << "\n" << History();
    }
    ASSERT_EQ(m.LineIndex(count), -1);
    for (int pos = 0; pos <= r.N(); ++pos) {
      const int line = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), pos) - lines.begin()) - 1;
      ASSERT_EQ(m.LineFromChar(pos), line) << "pos " << pos << "\n" << History();
    }
    const int line = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), r.caret) - lines.begin()) - 1;
    ASSERT_EQ(m.LineIndex(-1), lines[line]) << History();
    const int capacity = Pick(r.SelEnd() - r.SelStart() + 3);
    std::string buffer(static_cast<std::size_t>(capacity + r.N() + 1), '#');
    const int copied = m.GetSelText(buffer.data(), capacity);
    int expected = r.SelEnd() - r.SelStart();
    if (capacity > 0 && expected > capacity - 1) expected = r.Snap(r.SelStart() + capacity - 1, false) - r.SelStart();
    ASSERT_EQ(copied, expected) << History();
    ASSERT_EQ(buffer.substr(0, copied), r.text.substr(r.SelStart(), copied)) << History();
  }

 private:
  std::mt19937 m_random;
  std::shared_ptr<zen::edit::TextDocument> m_doc;
  // The window of each editor in the partial runs (gone after the editors).
  std::vector<std::unique_ptr<PaintedRows>> m_windows;
  std::vector<std::unique_ptr<EditModel>> m_reals;  // every editor on the one text
  std::vector<reference::Model> m_refs;              // and the reference of each
  std::size_t m_current = 0;                         // the editor the steps are made in
  // One clipboard for all editors, so text cut in one can be pasted in another.
  MemoryClipboard m_clipboard;
  std::optional<std::string> m_refClipboard;
  std::vector<std::string> m_log;
  bool m_partial = false;
};

}  // namespace

TEST(Differential, RandomEditingAgreesWithTheReferenceModel) {
  // A new driver for each seed, and the trace names the seed to run again on failure. The tests
  // use separate seed ranges, so they do not repeat sequences.
  for (unsigned seed = 1; seed <= 40 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Driver(seed).Run(1500);
  }
}

TEST(Differential, EditsBetweenQueriesAgreeWithTheReferenceModel) {
  for (unsigned seed = 101; seed <= 120 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seven steps between comparisons let pending layout pile up across edits and wrap changes.
    Driver(seed).Run(1500, 7);
  }
}

TEST(Differential, TwoEditorsOnOneTextAgreeWithTheReferenceModel) {
  for (unsigned seed = 201; seed <= 230 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Driver(seed, 2).Run(1500);
  }
}

TEST(Differential, ThreeEditorsOnOneTextAgreeWithTheReferenceModelBetweenQueries) {
  for (unsigned seed = 301; seed <= 320 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Driver(seed, 3).Run(1500, 5);
  }
}

TEST(Differential, PartialLayoutsAgreeWithTheReferenceModel) {
  for (unsigned seed = 401; seed <= 430 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The interval runs from 1 to 7 with the seed: 401 % 7 is 2, so seed 401 compares every 3
    // steps, and 406 after each one.
    Driver(seed, 1, true).Run(1500, 1 + static_cast<int>(seed % 7));
  }
}

TEST(Differential, PartialLayoutsOfTwoEditorsOnOneTextAgreeWithTheReferenceModel) {
  for (unsigned seed = 501; seed <= 520 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Driver(seed, 2, true).Run(1500, 1 + static_cast<int>(seed % 5));
  }
}

// The sequences where undo once took back moved text: a change without undo (a tab put in
// before each line, an auto-indented line break after typing) touching a typed run, in one
// editor or through another one on the same text.
TEST(Differential, UndoNeverActsOnTextAChangeWithoutUndoTouched) {
  struct Script {
    const char* name;
    std::size_t typer, indenter;  // the editor that types and the one that changes without undo
  };
  for (const Script& script : {Script{"one editor", 0, 0}, Script{"two editors", 0, 1}}) {
    SCOPED_TRACE(script.name);
    // Two editors even in the one-editor script, where the second just follows and is compared.
    // The seed affects only the limits drawn in Compare.
    Driver d(1, 2);
    // "aaa", Enter, "bbb", then a tab before each line.
    d.In(script.typer, [](Driver& x) { for (const char* c : {"a", "a", "a"}) x.Char(c); });
    d.In(script.indenter, [](Driver& x) {
      x.SetSel(3, 3);
      x.ReplaceSel("\r\n", false);
    });
    d.In(script.typer, [](Driver& x) {
      x.SetSel(5, 5);
      for (const char* c : {"b", "b", "b"}) x.Char(c);
    });
    d.In(script.indenter, [](Driver& x) {
      x.SetSel(0, 0);
      x.ReplaceSel("\t", false);
      // The first tab moved the second line to 1 + 3 + 2 = 6, so this tab goes right before "bbb".
      x.SetSel(6, 6);
      x.ReplaceSel("\t", false);
    });
    // Both typed runs have been touched by a change without undo, so no step may remain. The Undo
    // that follows must then do nothing, which the comparison in In confirms.
    EXPECT_FALSE(d.CanUndo(script.typer));
    d.In(script.typer, [](Driver& x) { x.Undo(); });
    // Tab, "abc", then a line break with its indent right after.
    d.In(script.typer, [](Driver& x) {
      // Starts the second sequence from an empty text; the tab and "abc" then make 4 bytes, so the
      // break below goes in right at the end of the typed run.
      x.Load("");
      for (const char* c : {"\t", "a", "b", "c"}) x.Char(c);
    });
    d.In(script.indenter, [](Driver& x) {
      x.SetSel(4, 4);
      x.ReplaceSel("\r\n\t", false);
    });
    EXPECT_FALSE(d.CanUndo(script.typer));
    d.In(script.typer, [](Driver& x) { x.Undo(); });
  }
}
