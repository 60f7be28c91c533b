// Long random sequences of what a user does in four windows on three documents (one shown in
// two windows): typing, Backspace, block indent and unindent, Enter with its indentation,
// replace next and replace all through the Grep dialog, switching windows, Undo and Redo by
// their keys and menus. They run on the program and on a naive model (UndoRedoModel.h), and
// after every step the texts of every window must be the model's byte for byte, Redo must be
// enabled exactly when the model has something to redo, and a Redo must give back the
// selections the windows had before the Undo it takes back.
//
// The model works out every edit and Redo; an Undo it works out when the special undo's record
// fits or when the window's Redo of the control's undo came just before; the control's own
// undo otherwise is the control's business, and then only its window's document may change.
#include <random>
#include <sstream>

#include "UndoRedoModel.h"
#include "grep/GrepFixture.h"

namespace zen::test {
namespace {

using undomodel::Selection;
using undomodel::Texts;

const std::vector<std::string> kUnits = {"a", "b", "c", "A", "B", " ", "\t", "\r\n"};
const std::vector<std::string> kTyped = {"a", "b", "A", "c", " "};
const std::vector<std::string> kFinds = {"a", "b", "A", "ab", "Ba", "c", " a", "a "};
const std::vector<std::string> kReplacements = {"", "b", "aa", "X", "a", "Ab"};

class RedoDifferentialTest : public GrepTest {
 protected:
  // Four windows: the first two on one document, then one on each of two others.
  void Open(unsigned seed) {
    m_random.seed(seed);
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    ASSERT_TRUE(Command(ID_FILE_NEW));
    ASSERT_TRUE(Command(ID_FILE_NEW));
    m_windows = Children();
    std::reverse(m_windows.begin(), m_windows.end());  // the oldest first
    ASSERT_EQ(m_windows.size(), 4u);
    model.documentOf = {0, 0, 1, 2};
    model.texts.assign(3, "");
    model.versions.assign(3, 0);
  }

  // Rounds of steps, each on new texts, as a program sets them (the undo starts afresh).
  void Run(int rounds, int steps) {
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
      Texts texts(3);
      for (int w : {0, 2, 3}) {
        const std::string text = Any(kTyped) + Random(30);
        ViewOf(m_windows[static_cast<std::size_t>(w)]).SetWindowText(text.c_str());
        texts[static_cast<std::size_t>(model.documentOf[static_cast<std::size_t>(w)])] = text;
      }
      tk->RunUntilIdle();
      model.Edited({0, 1, 2}, texts);
      if (!m_dialog) {
        m_dialog = OpenGrep();  // one dialog for the whole run
        ASSERT_NE(m_dialog, nullptr);
        ToText();
      }
      Log("Round " + std::to_string(round));
      Compare();
      for (int i = 0; i < steps && !HasFailure(); ++i) {
        Step();
        if (!HasFailure()) Compare();
      }
    }
  }

  undomodel::Model model;
  std::map<std::string, int> redone;  // what the successful Redos took back, by kind

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  template <typename T>
  const T& Any(const std::vector<T>& list) { return list[static_cast<std::size_t>(Pick(static_cast<int>(list.size())))]; }
  std::string Random(int most) {
    std::string t;
    for (int i = Pick(most + 1); i > 0; --i) t += Any(kUnits);
    return t;
  }

  void Log(const std::string& what) {
    m_log.push_back("[" + std::to_string(Current()) + "] " + what);
    if (m_log.size() > 60) m_log.erase(m_log.begin());
  }
  std::string History() const {
    std::ostringstream out;
    for (const auto& l : m_log) out << "  " << l << "\n";
    out << "to redo:";
    for (const auto& e : model.redo) {
      out << " [" << e.owner << (e.control ? " control" : " record " + std::to_string(e.record.kind));
      for (const auto& [w, sel] : e.selections) out << " w" << w << ":" << sel.start << "-" << sel.end;
      out << "]";
    }
    return out.str();
  }

  int Current() const {
    const auto it = std::find(m_windows.begin(), m_windows.end(), ActiveChild());
    return static_cast<int>(it - m_windows.begin());
  }
  int Document() const { return model.documentOf[static_cast<std::size_t>(Current())]; }
  const std::string& ModelText() const { return model.texts[static_cast<std::size_t>(Document())]; }
  Texts ProgramTexts() const {
    Texts texts(model.texts.size());
    for (std::size_t w = 0; w < m_windows.size(); ++w) {
      texts[static_cast<std::size_t>(model.documentOf[w])] = TextOf(ViewOf(m_windows[w]));
    }
    return texts;
  }
  Selection SelectionOf(int window) const {
    long start = 0;
    long end = 0;
    ViewOf(m_windows[static_cast<std::size_t>(window)]).GetRichEditCtrl().GetSel(start, end);
    return {start, end};
  }
  // Back to the text after the dialog, as a click into the window would.
  void ToText() { tk->Activate(ActiveChild()->m_hWnd); }
  bool Enabled(UINT id) {
    const auto item = tk->MenuItemAsShown(MainHwnd(), id);
    return item && (item->flags & (MF_GRAYED | MF_DISABLED)) == 0;
  }

  // A position between characters, never between the CR and the LF of a line break.
  long Position() {
    const std::string& t = ModelText();
    long p = Pick(static_cast<int>(t.size()) + 1);
    if (p > 0 && p < static_cast<long>(t.size()) && t[static_cast<std::size_t>(p) - 1] == '\r') --p;
    return p;
  }
  Selection RandomSelection(bool nonEmpty) {
    long a = Position();
    long b = Position();
    if (a > b) std::swap(a, b);
    if (nonEmpty && a == b) {
      if (b < static_cast<long>(ModelText().size())) {
        b += ModelText()[static_cast<std::size_t>(b)] == '\r' ? 2 : 1;
      } else if (a > 0) {
        a -= a >= 2 && ModelText()[static_cast<std::size_t>(a) - 1] == '\n' ? 2 : 1;
      }
    }
    Select(a, b);
    return {a, b};
  }

  // An edit of the current window's document to `now`; one that puts text in (typing, a
  // replacement) counts even when the bytes come out the same.
  void Edited(const Texts& before, const std::string& now, bool putsTextIn = false) {
    Texts texts = before;
    texts[static_cast<std::size_t>(Document())] = now;
    if (putsTextIn || now != before[static_cast<std::size_t>(Document())]) model.Edited({Document()}, texts);
  }

  void Step() {
    const int kind = Pick(100);
    const Texts before = model.texts;
    if (ModelText().size() > 160) {
      Log("Select all and Backspace");
      Select(0, -1);
      Press(VK_BACK);
      Edited(before, "");
    } else if (kind < 10) {
      const int w = Pick(static_cast<int>(m_windows.size()));
      Log("Window " + std::to_string(w));
      tk->Activate(m_windows[static_cast<std::size_t>(w)]->m_hWnd);
    } else if (kind < 24) {
      const Selection s = RandomSelection(false);
      std::string typed;
      for (int i = 1 + Pick(3); i > 0; --i) typed += Any(kTyped);
      Log("Type \"" + typed + "\" over " + std::to_string(s.start) + "-" + std::to_string(s.end));
      Type(typed);
      std::string t = ModelText();
      Edited(before, t.replace(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.end - s.start), typed), true);
    } else if (kind < 30) {
      const Selection s = RandomSelection(false);
      Log("Backspace at " + std::to_string(s.start) + "-" + std::to_string(s.end));
      Press(VK_BACK);
      std::string t = ModelText();
      long from = s.start;
      if (s.start == s.end && s.start > 0) from -= s.start >= 2 && t[static_cast<std::size_t>(s.start) - 1] == '\n' ? 2 : 1;
      Edited(before, t.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(s.end - from)));
    } else if (kind < 46) {
      const bool out = kind >= 39;
      const Selection s = RandomSelection(true);
      if (s.start == s.end) return;
      Log(std::string(out ? "Shift+Tab" : "Tab") + " over " + std::to_string(s.start) + "-" + std::to_string(s.end));
      Press(VK_TAB, out);
      Edited(before, undomodel::Indent(ModelText(), s.start, s.end, out));
      model.Recorded(out ? 2 : 1, Current(), {Document()}, before);
    } else if (kind < 52) {
      const long p = Position();
      Select(p, p);
      Log("Enter at " + std::to_string(p));
      Press(VK_RETURN);
      Edited(before, undomodel::AutoIndent(ModelText(), p), true);
      model.Recorded(3, Current(), {Document()}, before);
    } else if (kind < 59) {
      ReplaceNext(before);
    } else if (kind < 66) {
      ReplaceAll(before);
    } else if (kind < 83) {
      // Undos, often followed by Redos at once.
      const int undos = Pick(3) == 0 ? 2 + Pick(3) : 1;
      for (int i = undos; i > 0 && !HasFailure(); --i) Undo();
      if (Pick(2) == 0) {
        for (int i = 1 + Pick(undos + 1); i > 0 && !HasFailure(); --i) Redo();
      }
    } else {
      for (int i = Pick(3) == 0 ? 2 + Pick(3) : 1; i > 0 && !HasFailure(); --i) Redo();
    }
  }

  void TypeFindAndReplace() {
    const std::string& find = Any(kFinds);
    const std::string& replace = Any(kReplacements);
    TypeInto(m_dialog, IDC_FIND_TEXT, find);
    TypeInto(m_dialog, IDC_REPLACE_TEXT, replace);
    ToText();
  }

  // Often an occurrence is selected first, so that replace next replaces it.
  void ReplaceNext(const Texts& before) {
    TypeFindAndReplace();
    const std::string find = g_strFind.str();
    const std::string replace = g_strReplace.str();
    std::size_t at = ModelText().find(find, static_cast<std::size_t>(Position()));
    if (at == std::string::npos) at = ModelText().find(find);
    if (at != std::string::npos && Pick(5) != 0) {
      Select(static_cast<long>(at), static_cast<long>(at + find.size()));
    } else {
      RandomSelection(false);
    }
    const Selection s = SelectionOf(Current());
    Log("Replace next \"" + find + "\" -> \"" + replace + "\" at " + std::to_string(s.start) + "-" +
        std::to_string(s.end));
    ASSERT_TRUE(Click(m_dialog, IDC_REPLACE_NEXT));
    ToText();
    std::string t = ModelText();
    if (t.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.end - s.start)) != find) {
      model.DropRecord();
      return;
    }
    Edited(before, t.replace(static_cast<std::size_t>(s.start), find.size(), replace), true);
    model.Recorded(5, Current(), {Document()}, before);
  }

  void ReplaceAll(const Texts& before) {
    g_nAllFiles = Pick(3) == 0 ? 0 : 1;
    g_nMatchCase = Pick(2);
    TypeFindAndReplace();
    const std::string find = g_strFind.str();
    const std::string replace = g_strReplace.str();
    Log("Replace all \"" + find + "\" -> \"" + replace + "\"" + (g_nAllFiles ? " in every window" : "") +
        (g_nMatchCase ? " matching case" : "") + " from window " + std::to_string(Current()));
    std::vector<int> visited;
    if (g_nAllFiles == 1) {
      visited = {0, 1, 2};
    } else {
      visited = {Document()};
    }
    const bool matchCase = g_nMatchCase != 0;
    ASSERT_TRUE(Click(m_dialog, IDC_REPLACE_ALL));
    ToText();
    Texts now = model.texts;
    std::vector<int> changed;
    for (int d : visited) {
      if (undomodel::ReplaceAll(now[static_cast<std::size_t>(d)], find, replace, matchCase) > 0) changed.push_back(d);
    }
    model.Edited(changed, now);
    model.Recorded(4, Current(), changed, before);
  }

  void Undo() {
    const int w = Current();
    const Texts before = model.texts;
    const bool special = model.RecordFits(w);
    const int kind = model.record.kind;
    const bool enabled = Enabled(ID_EDIT_UNDO);
    Log(std::string("Undo in window ") + std::to_string(w) + (special ? " (record " + std::to_string(kind) + ")" : ""));
    if (special) {
      ASSERT_TRUE(enabled) << "the record fits\n" << History();
    }
    const std::vector<int> documents = special ? model.record.documents : std::vector<int>{Document()};
    std::map<int, Selection> selections;
    for (std::size_t k = 0; k < m_windows.size(); ++k) {
      const int d = model.documentOf[k];
      if (std::find(documents.begin(), documents.end(), d) != documents.end()) {
        selections[static_cast<int>(k)] = SelectionOf(static_cast<int>(k));
      }
    }
    const std::optional<Texts> expected = special ? std::optional<Texts>(model.SpecialUndo()) : model.ControlUndoAfterRedo(w);
    if (Pick(4) == 0) {
      ASSERT_EQ(Command(ID_EDIT_UNDO), enabled) << History();
    } else {
      Press('Z', false, true);
    }
    const Texts now = ProgramTexts();
    if (!enabled) {
      ASSERT_EQ(now, before) << "Undo was disabled\n" << History();
      return;
    }
    if (expected) {
      ASSERT_EQ(now, *expected) << History();
    } else {
      for (std::size_t d = 0; d < now.size(); ++d) {
        if (static_cast<int>(d) != Document()) {
          ASSERT_EQ(now[d], before[d]) << "document " << d << "\n" << History();
        }
      }
    }
    model.Undone(w, special && kind == 4, !special, documents, now, std::move(selections));
  }

  void Redo() {
    const int w = Current();
    const std::optional<std::size_t> next = model.Next(w);
    const std::string path[] = {"Ctrl+Y", "Ctrl+Shift+Z", "the Edit menu", "the context menu"};
    const int way = Pick(4);
    Log("Redo in window " + std::to_string(w) + " by " + path[way] + (next ? "" : " (nothing to redo)"));
    ASSERT_EQ(Enabled(ID_EDIT_REDO), next.has_value()) << "Redo's menu item\n" << History();
    switch (way) {
      case 0: Press('Y', false, true); break;
      case 1: Press('Z', true, true); break;
      case 2: ASSERT_EQ(Command(ID_EDIT_REDO), next.has_value()) << History(); break;
      default:
        tk->AnswerPopupMenu(ID_EDIT_REDO);
        tk->Click(View().m_hWnd, {20, 20}, WM_RBUTTONDOWN, MK_RBUTTON);
        break;
    }
    if (!next) {
      ASSERT_EQ(ProgramTexts(), model.texts) << "nothing to redo\n" << History();
      return;
    }
    const undomodel::Entry& entry = model.redo[*next];
    const std::string what = entry.control ? "the control's undo"
                             : entry.owner < 0 ? "a replace-all's undo"
                                               : "record " + std::to_string(entry.record.kind);
    ++redone[what];
    const std::map<int, Selection> selections = entry.selections;
    model.Redone(*next);
    ASSERT_EQ(ProgramTexts(), model.texts) << History();
    for (const auto& [window, selection] : selections) {
      ASSERT_EQ(SelectionOf(window), selection) << "window " << window << "\n" << History();
    }
  }

  void Compare() {
    ASSERT_EQ(ProgramTexts(), model.texts) << History();
    ASSERT_EQ(Enabled(ID_EDIT_REDO), model.Next(Current()).has_value()) << "Redo's menu item\n" << History();
  }

  std::mt19937 m_random;
  Windows m_windows;  // the oldest first
  CGrepDlg* m_dialog = nullptr;
  std::vector<std::string> m_log;
};

TEST_F(RedoDifferentialTest, RandomEditingUndoAndRedoAgreeWithTheModel) {
  Open(2026);
  Run(60, 150);
  for (const char* what : {"the control's undo", "a replace-all's undo", "record 1", "record 2", "record 3", "record 5"}) {
    EXPECT_GE(redone[what], 10) << what << " was made again";
  }
}

}  // namespace
}  // namespace zen::test
