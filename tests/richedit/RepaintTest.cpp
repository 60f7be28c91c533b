// What an edit repaints of an editing window: the rows of the display lines it changed (with
// the caret's before and after), and the rows below them when it made more or fewer lines; an
// edit that scrolls repaints everything, and one in another window above the lines shown
// repaints nothing. The scripted toolkit records the area of each repaint asked for.
#include <climits>
#include <functional>

#include "docview/TestProgram.h"
#include "framework/editmodel/EditModel.h"
#include "framework/toolkit/EditSurface.h"

namespace zen::test::docview {
namespace {

// Rows of the window, counted from its top.
struct Rows {
  int first;
  int last;
  bool operator==(const Rows&) const = default;
};
constexpr Rows kEverything{0, INT_MAX};
constexpr Rows kNothing{-1, -1};

void PrintTo(const Rows& rows, std::ostream* out) {
  if (rows == kEverything) {
    *out << "everything";
  } else if (rows == kNothing) {
    *out << "nothing";
  } else {
    *out << "rows " << rows.first << " to " << rows.last;
  }
}

class RepaintTest : public DocViewTest {
 public:
  // A file of 100 numbered lines, opened, its lines from line 10 on shown and the caret 2
  // bytes into line 15, in a second window on the same text when asked for.
  void Open(bool wrap, bool otherWindow = false) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
      text += "line " + std::to_string(i);
      if (i + 1 < 100) text += "\r\n";
    }
    const std::string path = Path("lines.txt");
    WriteBytes(path, text);
    ASSERT_TRUE(Start({path}));
    shown = Active();
    if (wrap) {
      View(shown).m_nWordWrap = CRichEditView::WrapToWindow;
      View(shown).WrapChanged();
    }
    if (otherWindow) {
      Command(ID_WINDOW_NEW);
      ASSERT_NE(Active(), shown);
    }
    tk.Peer(View(shown).m_hWnd).surface->SetScrollPosition(10, 0);
    ASSERT_EQ(tk.Peer(View(shown).m_hWnd).surface->FirstVisibleLine(), 10);
    Caret(Ctrl().LineIndex(15) + 2);
  }
  CRichEditView& View(CMDIChildWnd* child) const { return *dynamic_cast<CRichEditView*>(child->GetActiveView()); }
  // The active window's control, where the user types.
  CRichEditCtrl& Ctrl() const { return View(Active()).GetRichEditCtrl(); }
  void Caret(long pos) { Ctrl().SetSel(pos, pos); }
  void Type(std::string_view cp932) { tk.Type(cp932); }
  void Press(UINT vk) { tk.PressKey(vk); }
  // Characters a line of the window holds.
  int Columns() const { return View(shown).GetRichEditCtrl().GetModel().GetWrapWidth() / tk.charWidth; }
  int Page() const {
    CRect client;
    View(shown).GetClientRect(&client);
    return client.Height() / tk.lineHeight;
  }
  // The rows each repaint of the shown window asked for since the count of them was `from`.
  std::vector<Rows> RowsSince(std::size_t from) const {
    std::vector<Rows> rows;
    const std::vector<std::optional<RECT>>& areas = tk.Peer(View(shown).m_hWnd).invalidated;
    for (std::size_t k = from; k < areas.size(); ++k) {
      const std::optional<RECT>& area = areas[k];
      if (!area) {
        rows.push_back(kEverything);
      } else if (area->bottom <= area->top) {
        rows.push_back(kNothing);
      } else {
        rows.push_back({static_cast<int>(area->top) / tk.lineHeight, static_cast<int>(area->bottom - 1) / tk.lineHeight});
      }
    }
    return rows;
  }
  std::size_t Repaints() const { return tk.Peer(View(shown).m_hWnd).invalidated.size(); }

  CMDIChildWnd* shown = nullptr;  // the window whose repaints are looked at
};

// Words of four letters with a space between.
std::string Words(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += k == 0 ? "abcd" : " abcd";
  return text;
}

TEST_F(RepaintTest, AnEditRepaintsTheLinesItChangedAndThoseBelowWhenItMadeMoreOrFewer) {
  struct Case {
    const char* name;
    long selStart, selEnd;  // from the start of line 15 (row 5)
    std::function<void(RepaintTest&)> edit;
    int first;  // the rows repainted
    int last;   // -1: to the bottom of the window
  };
  const auto type = [](const char* text) { return [text](RepaintTest& t) { t.Type(text); }; };
  const Case cases[] = {
      {"a character typed", 2, 2, type("x"), 5, 5},
      {"Backspace inside a line", 2, 2, type("\b"), 5, 5},
      {"a double-byte character typed", 2, 2, type("\x83\x5C"), 5, 5},
      {"Enter", 2, 2, type("\r"), 5, -1},
      {"Backspace at a line's start, joining it to the line above", 0, 0, type("\b"), 4, -1},
      {"Delete of a selection inside a line", 1, 4, [](RepaintTest& t) { t.Press(VK_DELETE); }, 5, 5},
      {"a character typed over three lines selected", 1, 22, type("x"), 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(false);
    const long line = Ctrl().LineIndex(15);
    Ctrl().SetSel(line + c.selStart, line + c.selEnd);
    const std::size_t before = Repaints();
    c.edit(*this);
    EXPECT_EQ(RowsSince(before), (std::vector<Rows>{{c.first, c.last < 0 ? Page() : c.last}}));
  }
}

TEST_F(RepaintTest, AnEditThatRewrapsItsParagraphRepaintsTheLinesThatChanged) {
  struct Case {
    const char* name;
    int secondLine;  // words on the second line of paragraph 15 (rows 5 and 6), of as many as the first holds
    int first;       // the rows repainted when a word is put in at its start
    int last;        // -1: to the bottom of the window
  };
  const Case cases[] = {
      {"a word pushed onto the paragraph's second line", 1, 5, 6},
      {"the paragraph one line longer", 0, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(true);
    const int perLine = (Columns() + 1) / 5;  // a line's last space hangs past its end
    ASSERT_GE(perLine, 4);
    const int words = perLine + (c.secondLine > 0 ? c.secondLine : perLine);
    Ctrl().SetSel(Ctrl().LineIndex(15), Ctrl().LineIndex(16) - 2);
    Ctrl().ReplaceSel(Words(words).c_str());
    ASSERT_EQ(Ctrl().LineFromChar(Ctrl().LineIndex(15) + static_cast<int>(Words(words).size())), 16);
    Caret(Ctrl().LineIndex(15));
    const std::size_t before = Repaints();
    Ctrl().ReplaceSel("wxyz ");
    EXPECT_EQ(RowsSince(before), (std::vector<Rows>{{c.first, c.last < 0 ? Page() : c.last}}));
  }
}

TEST_F(RepaintTest, AnEditThatScrollsRepaintsEverything) {
  Open(false);
  Caret(Ctrl().LineIndex(90));
  tk.Peer(View(shown).m_hWnd).surface->SetScrollPosition(10, 0);  // the caret out of view: typing brings it back
  const std::size_t before = Repaints();
  Type("x");
  EXPECT_EQ(RowsSince(before), std::vector<Rows>{kEverything});
}

TEST_F(RepaintTest, AnEditInAnotherWindowRepaintsTheLinesItChangedHere) {
  struct Case {
    const char* name;
    int line;  // where the other window types, 2 bytes in
    std::string typed;
    Rows rows;  // repainted in the window showing lines 10 on
  };
  const Case cases[] = {
      {"a character in a line shown", 12, "x", {2, 2}},
      {"a line break in a line shown", 12, "\r", {2, INT_MAX}},
      {"a line break above the lines shown", 3, "\r", kNothing},
      {"a character below the lines shown", 90, "x", kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(false, true);
    Caret(Ctrl().LineIndex(c.line) + 2);
    const std::size_t before = Repaints();
    Type(c.typed);
    Rows rows = c.rows;
    if (rows.last == INT_MAX && rows.first >= 0) rows.last = Page();
    EXPECT_EQ(RowsSince(before), std::vector<Rows>{rows});
    const toolkit::EditSurface& surface = *tk.Peer(View(shown).m_hWnd).surface;
    EXPECT_EQ(surface.LineText(surface.FirstVisibleLine()), "line 10") << "the lines shown stay where they were";
  }
}

}  // namespace
}  // namespace zen::test::docview
