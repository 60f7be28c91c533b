// The special undo through what a user does: Tab, Shift+Tab and Enter, then Undo from the
// Edit menu, the context menu, the toolbar, Ctrl+Z or Alt+Backspace. The text comes back byte
// for byte with the selection of each kind; with no record, or one that no longer fits the
// text, Undo is the control's own with the caret one character past the selection it leaves.
#include <optional>
#include <random>
#include <set>

#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "framework/toolkit/EditSurface.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

class SpecialUndoTest : public ProgramFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  void Tab(bool shift = false) { Press(VK_TAB, shift); }
  void Enter() { Press(VK_RETURN); }
  void CtrlZ() { Press('Z', false, true); }
  bool UndoEnabled() {
    const auto item = tk->MenuItemAsShown(MainHwnd(), ID_EDIT_UNDO);
    return item && (item->flags & (MF_GRAYED | MF_DISABLED)) == 0;
  }
  int LineChars() const {
    CRect client;
    View().GetClientRect(&client);
    return client.Width() / tk->charWidth;
  }
  int DisplayLines() const { return tk->Peer(View().m_hWnd).surface->LineCount(); }
  void WrapOn() {
    ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
    ASSERT_EQ(View().m_bWrap, 1);
  }
};

// ---- Each kind, through Ctrl+Z ----

enum class Op { Indent, Unindent, Enter };

struct KindCase {
  const char* name;
  std::string text;
  long selStart, selEnd;
  Op op;
  long afterStart, afterEnd;  // the selection the undo leaves
};

class KindCases : public SpecialUndoTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindCases, UndoGivesTheTextBackWithTheKindsSelection) {
  const KindCase& c = GetParam();
  SetText(c.text);
  Select(c.selStart, c.selEnd);
  switch (c.op) {
    case Op::Indent: Tab(); break;
    case Op::Unindent: Tab(true); break;
    case Op::Enter: Enter(); break;
  }
  ASSERT_NE(Text(), c.text);
  ASSERT_TRUE(UndoEnabled()) << "enabled though the control has nothing of its own to undo";
  CtrlZ();
  EXPECT_EQ(Text(), c.text);
  EXPECT_EQ(Sel(), std::make_pair(c.afterStart, c.afterEnd));
  EXPECT_EQ(g_nUndoKind, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindCases,
    ::testing::Values(
        KindCase{"IndentSelectsTheBlockExactly", "a\r\nb\r\nc\r\n", 0, 6, Op::Indent, 0, 6},
        // One position short of the block for each line that got no tab.
        KindCase{"IndentOverAnEmptyLineEndsOneShort", "a\r\n\r\nb\r\n", 0, 7, Op::Indent, 0, 7},
        KindCase{"IndentToTheEndOfATextWithoutABreak", "a\r\nb", 0, 4, Op::Indent, 0, 4},
        KindCase{"IndentOfDoubleByteAndInvalidBytes", "\x87\x90x\r\n\xED\x40\x81\r\n\x82\r\n", 0, 12, Op::Indent, 0,
                 13},
        KindCase{"UnindentSelectsFromTheFirstLineStart", "\t\ta\r\n\tb\r\nc\r\n", 2, 8, Op::Unindent, 0, 9},
        // Four tabs back, more than the last line's three positions: the selection ends a line early.
        KindCase{"UnindentWithMoreTabsThanTheLastLineHolds", "\ta\r\n\tb\r\n\tc\r\n\t\r\nz", 0, 15, Op::Unindent, 0,
                 12},
        KindCase{"UnindentToTheEnd", "x\r\n\ty", 3, 5, Op::Unindent, 3, 5},
        KindCase{"EnterAfterTwoTabs", "\t\tx", 3, 3, Op::Enter, 3, 3},
        KindCase{"EnterBeforeASelection", " \t a\r\nb", 4, 7, Op::Enter, 4, 4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SpecialUndoTest, TheAutoIndentsLineBreakAndBlanksAreLeftOnTheClipboard) {
  SetText("\t x");
  Select(3, 3);
  Enter();
  CtrlZ();
  EXPECT_EQ(Text(), "\t x");
  EXPECT_EQ(tk->clipboard, std::optional<std::string>("\r\n\t "));
  Press('V', false, true);
  EXPECT_EQ(Text(), "\t x\r\n\t ");
}

// ---- Every way the command arrives ----

enum class Path { EditMenu, ContextMenu, ToolbarButton, CtrlZ, AltBackspace };

class PathCases : public SpecialUndoTest, public ::testing::WithParamInterface<Path> {
 protected:
  void Undo() {
    switch (GetParam()) {
      case Path::EditMenu:
        ASSERT_TRUE(Command(ID_EDIT_UNDO));
        break;
      case Path::ContextMenu:
        tk->AnswerPopupMenu(ID_EDIT_UNDO);
        tk->Click(View().m_hWnd, {40, 40}, WM_RBUTTONDOWN, MK_RBUTTON);
        ASSERT_FALSE(tk->popups.empty());
        break;
      case Path::ToolbarButton:
        ASSERT_TRUE(tk->ClickToolButton(MainFrame().m_wndToolBar.m_hWnd, ID_EDIT_UNDO));
        break;
      case Path::CtrlZ:
        CtrlZ();
        break;
      case Path::AltBackspace: {
        toolkit::sink::Modifiers alt;
        alt.alt = true;
        tk->PressKey(VK_BACK, alt);
        break;
      }
    }
  }
};

TEST_P(PathCases, UndoTakesBackAnIndentAndOtherwiseTheControlsLastChange) {
  SetText("one\r\ntwo\r\n");
  Select(0, 5);
  Tab();
  ASSERT_EQ(Text(), "\tone\r\ntwo\r\n");
  Undo();
  EXPECT_EQ(Text(), "one\r\ntwo\r\n");
  EXPECT_EQ(Sel(), std::make_pair(0L, 5L));

  // No record pending: the control's undo, and the caret one past the selection it leaves.
  Select(8, 8);
  Type("xy");
  ASSERT_EQ(Text(), "one\r\ntwoxy\r\n");
  Undo();
  EXPECT_EQ(Text(), "one\r\ntwo\r\n");
  EXPECT_EQ(Sel(), std::make_pair(10L, 10L)) << "past the line break, not between its CR and LF";
  View().GetRichEditCtrl().EmptyUndoBuffer();
  EXPECT_FALSE(UndoEnabled()) << "no record and nothing for the control to undo";
}

std::string PathName(const ::testing::TestParamInfo<Path>& info) {
  static const char* const kNames[] = {"EditMenu", "ContextMenu", "ToolbarButton", "CtrlZ", "AltBackspace"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Paths, PathCases,
                         ::testing::Values(Path::EditMenu, Path::ContextMenu, Path::ToolbarButton, Path::CtrlZ,
                                           Path::AltBackspace),
                         PathName);

// ---- The control's undo ----

TEST_F(SpecialUndoTest, WithoutARecordTheCaretGoesOneCharacterPastTheUndoneSelection) {
  struct Case {
    std::string text;
    long at;
    std::string typed;
    long caret;
  };
  const Case cases[] = {
      {"ab", 1, "x", 2},                   // one past the caret the undo leaves
      {"a\x82\xA0" "b", 1, "x", 3},        // not inside the double-byte character after it
      {"ab", 2, "x", 2},                   // kept inside the text
      {"a\r\nb", 1, "x", 3},               // over the whole line break
  };
  for (const Case& c : cases) {
    SetText(c.text);
    Select(c.at, c.at);
    Type(c.typed);
    CtrlZ();
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Sel(), std::make_pair(c.caret, c.caret)) << c.text;
  }
}

// ---- A record that no longer fits ----

TEST_F(SpecialUndoTest, TypingAfterTheIndentLeavesUndoToTheControl) {
  SetText("a\r\nb\r\n");
  Select(0, 6);
  Tab();
  Select(8, 8);
  Type("z");
  CtrlZ();
  EXPECT_EQ(Text(), "\ta\r\n\tb\r\n") << "only the typing is taken back";
  EXPECT_EQ(g_nUndoKind, 0);
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(SpecialUndoTest, InAnotherWindowTheRecordIsDropped) {
  SetText("a\r\nb\r\n");
  Select(0, 6);
  Tab();
  CZendrileView* first = &View();
  ASSERT_TRUE(Command(ID_FILE_NEW));
  ASSERT_NE(&View(), first);
  SetText("same\r\nrecord\r\nrange\r\n");
  Select(2, 2);
  Type("q");
  EXPECT_TRUE(UndoEnabled());
  CtrlZ();
  EXPECT_EQ(Text(), "same\r\nrecord\r\nrange\r\n");
  CString firstText;
  first->GetWindowText(firstText);
  EXPECT_EQ(firstText.str(), "\ta\r\n\tb\r\n");
  // Back in the first window the record is gone too.
  tk->Activate(first->GetParentFrame()->m_hWnd);
  ASSERT_EQ(&View(), first);
  EXPECT_EQ(g_nUndoKind, 0);
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(SpecialUndoTest, AnotherCopyToTheClipboardDoesNotChangeWhatComesBack) {
  SetText("keep\r\nthis\r\nend");
  Select(0, 10);
  Tab();
  Select(14, 17);
  Press('C', false, true);
  ASSERT_EQ(tk->clipboard, std::optional<std::string>("end"));
  CtrlZ();
  EXPECT_EQ(Text(), "keep\r\nthis\r\nend");
  EXPECT_EQ(Sel(), std::make_pair(0L, 12L));
  EXPECT_EQ(tk->clipboard, std::optional<std::string>("end")) << "the clipboard is not used";
}

TEST_F(SpecialUndoTest, AfterTheUndoTheCommandFollowsTheControl) {
  SetText("a\r\n");
  Select(0, 3);
  Tab();
  View().GetRichEditCtrl().EmptyUndoBuffer();
  CtrlZ();
  // The block went back as an undoable paste would: the control can take that back.
  EXPECT_TRUE(UndoEnabled());
  View().GetRichEditCtrl().EmptyUndoBuffer();
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(SpecialUndoTest, AFileWithNulAndInvalidBytesIsSavedBackExactlyAfterAnUndoneIndent) {
  const std::string bytes("a\0b\x87\x90\r\n\x81\x7f\xFF\r\nend\r\n", 17);
  const std::string path = DataFile("nul.txt");
  WriteBytes(path, bytes);
  OpenThroughDialog(path);
  Select(0, 10);
  Tab();
  ASSERT_EQ(Text().size(), bytes.size() + 2);
  CtrlZ();
  ActiveDocument()->SetModifiedFlag(TRUE);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), std::optional<std::string>(bytes));
}

// ---- Word wrap ----

TEST_F(SpecialUndoTest, UnderWordWrapAnIndentThatAddsADisplayLineComesBackExactly) {
  // "a" fills its line; its tab makes it wrap, so b moves down and the recorded end is only
  // the start of a's second line. A paste over the recorded range would leave b twice.
  const std::string full(static_cast<std::size_t>(LineChars()), 'a');
  const std::string text = full + "\r\n\tb\r\nc\r\n";
  SetText(text);
  WrapOn();
  ASSERT_EQ(DisplayLines(), 4);
  Select(0, LineChars() + 3);
  Tab();
  ASSERT_EQ(DisplayLines(), 5);
  CtrlZ();
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(DisplayLines(), 4);
  // Two display lines were recorded, so the selection ends two positions short of where the
  // recorded end lay: inside the restored text, short of its last line.
  EXPECT_EQ(Sel(), std::make_pair(0L, static_cast<long>(full.size()) + 1));
}

TEST_F(SpecialUndoTest, UnderWordWrapAnUnindentThatJoinsDisplayLinesComesBackExactly) {
  // The tab makes a's paragraph wrap; without it a fits one line, "\tb" moves up into the
  // block's second line and loses its tab too.
  const std::string full(static_cast<std::size_t>(LineChars()), 'a');
  const std::string text = "\t" + full + "\r\n\tb\r\n\tc\r\n";
  SetText(text);
  WrapOn();
  ASSERT_EQ(DisplayLines(), 5);
  Select(0, 3);
  Press(VK_DOWN, true);  // into a's second display line
  Tab(true);
  ASSERT_LT(DisplayLines(), 5);
  ASSERT_EQ(Text(), full + "\r\nb\r\n\tc\r\n") << "the unindent reached past its block";
  CtrlZ();
  EXPECT_EQ(Text(), text);
  long start = 0, end = 0;
  GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_LE(end, static_cast<long>(text.size()));
}

TEST_F(SpecialUndoTest, UnderWordWrapEveryWidthAroundALineGivesTheTextBack) {
  const int n = LineChars();
  for (int length = n - 3; length <= n + 3; ++length) {
    for (bool unindent : {false, true}) {
      const std::string para(static_cast<std::size_t>(length), 'w');
      const std::string text = (unindent ? "\t" : "") + para + "\r\n\t" + para + "\r\nend";
      SetText(text);
      if (View().m_bWrap == 0) WrapOn();
      Select(1, static_cast<long>(length) + 4);
      Tab(unindent);
      CtrlZ();
      EXPECT_EQ(Text(), text) << length << (unindent ? " unindent" : " indent");
    }
  }
}

// ---- Random texts, blocks and widths ----

TEST_F(SpecialUndoTest, RandomIndentsUnindentsAndEntersAlwaysComeBackExactly) {
  std::mt19937 random(20261224);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Pieces of CP932 text: blanks, ASCII, double-byte characters, the NEC/IBM duplicates, a
  // trail byte that is a backslash, lone lead bytes and bytes no character uses.
  const std::vector<std::string> pieces{"\t", " ", "a", "xyz", "\x82\xA0", "\x87\x90", "\xED\x40", "\x83\x5C",
                                        "\x81", "\xFF", "\x80", "\xA0", "\r\n", "\r\n\t", "\r\n  "};
  std::set<int> widths;
  for (int round = 0; round < 400; ++round) {
    // A window from 10 to 60 characters wide.
    tk->Resize(MainHwnd(), (10 + pick(51)) * tk->charWidth + 40, 400);
    const int width = LineChars();
    widths.insert(width);
    // Paragraphs around the window's width, many starting with tabs, so that an indent or
    // unindent makes them gain or lose a display line.
    std::string text;
    const int paragraphs = 1 + pick(6);
    for (int p = 0; p < paragraphs; ++p) {
      for (int tabs = pick(3); tabs > 0; --tabs) text += '\t';
      const std::size_t size = text.size() + static_cast<std::size_t>(pick(2 * width + 4));
      while (text.size() < size) text += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
      if (p + 1 < paragraphs || pick(2) == 0) text += "\r\n";
    }
    SetText(text);
    const bool wrap = pick(2) == 1;
    if ((View().m_bWrap == 1) != wrap) {
      ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
    }
    const long length = static_cast<long>(text.size());
    long a = pick(static_cast<int>(length) + 1);
    long b = pick(static_cast<int>(length) + 1);
    if (a > b) std::swap(a, b);
    Select(a, b);
    const int op = pick(3);
    if (op == 2) {
      Enter();
    } else {
      if (a == b) Select(a, std::min(length, a + 1));
      Tab(op == 1);
    }
    const std::string changed = Text();
    if (g_nUndoKind == 0) continue;  // an empty selection at the very end: nothing done
    CtrlZ();
    ASSERT_EQ(Text(), text) << "round " << round << " op " << op << " wrap " << wrap << " sel " << a << "-" << b
                            << " changed to " << changed;
  }
  EXPECT_GT(widths.size(), 20u) << "the wrap width varied";
}

}  // namespace
}  // namespace zen::test
