// Several windows on one document show one text: what is done in one window is there in the
// other at once, saving writes it whatever window saves, and closing one window loses
// nothing. Each window keeps its own selection, scroll, word wrap, formats and undo.
#include <functional>

#include "docview/TestProgram.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/toolkit/EditSurface.h"
#include "framework/richedit/FindReplaceDialog.h"

namespace zen::test::docview {
namespace {

using namespace std::string_literals;
using Sel = std::pair<long, long>;

// Tests begin with Open(), which leaves the second window active; the helpers without a window
// argument act on whichever window is active at that moment. The helpers are public because the
// operations in the EditCase table are lambdas outside the class that call them through a
// reference.
class OneTextTest : public DocViewTest {
 public:
  void SetUp() override {
    DocViewTest::SetUp();
    // The last search is state outside the fixture and would carry over from one test to the next,
    // so it is reset before each.
    zen::edit::LastFind() = {};
  }

  // The file with these bytes opened, and a second window on it, which is active.
  void Open(std::string_view bytes) {
    // The file is written byte for byte before the program starts with it. The first window has to
    // be remembered before the command for a new one, since that command makes the new window the
    // active one.
    path = Path("shared.txt");
    WriteBytes(path, bytes);
    ASSERT_TRUE(Start({path}));
    first = Active();
    Command(ID_WINDOW_NEW);
    second = Active();
    ASSERT_NE(first, second);
    // Topmost window first, so the second window is in front. With two windows on a document the
    // titles carry a number.
    ASSERT_EQ(TitlesByZ(), (std::vector<std::string>{"shared.txt:2", "shared.txt:1"}));
  }

  // Clicks a window to work in it.
  void Switch(CMDIChildWnd* child) {
    tk.Activate(child->m_hWnd);
    ASSERT_EQ(Active(), child);
  }

  // The child's active view must be a CTestView, as the result of the cast is used without a
  // check.
  static CTestView& ViewOf(CMDIChildWnd* child) { return *dynamic_cast<CTestView*>(child->GetActiveView()); }
  static CRichEditCtrl& CtrlOf(CMDIChildWnd* child) { return ViewOf(child).GetRichEditCtrl(); }
  // The text as the editing model holds it, with CR LF as line break whatever the file uses.
  static std::string TextOf(CMDIChildWnd* child) { return CtrlOf(child).GetModel().GetText(); }
  // Start and end in bytes of the CP932 text, not in characters: a double-byte character counts as
  // two.
  static Sel SelOf(CMDIChildWnd* child) {
    long start = 0, end = 0;
    CtrlOf(child).GetSel(start, end);
    return {start, end};
  }
  // The surface knows what is on the screen, such as the first visible line, which the control's
  // text and selection do not tell.
  const toolkit::EditSurface& SurfaceOf(CMDIChildWnd* child) const {
    return *tk.Peer(ViewOf(child).m_hWnd).surface;
  }

  // What the user does in the active window.
  void Type(std::string_view cp932) { tk.Type(cp932); }
  void Press(UINT vk, bool shift = false, bool ctrl = false) { tk.PressKey(vk, {.shift = shift, .control = ctrl}); }
  // Selects in the active window. To set the selection of the window in the background, tests call
  // SetSel on its control directly.
  void Select(long start, long end) { CtrlOf(Active()).SetSel(start, end); }
  void Do(UINT id) { Command(id); }
  // EM_REPLACESEL to the active window's view, as the program's own changes are made.
  void ReplaceSel(const char* text, BOOL canUndo) {
    ActiveView()->SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
  }
  void SetClipboard(std::string_view text) { tk.clipboard = std::string(text); }
  // A clipboard that holds nothing reads as an empty string.
  std::string Clipboard() const { return tk.clipboard.value_or(""); }
  // The replace dialog's "replace all" with these texts.
  void ReplaceAllThroughTheDialog(std::string_view find, std::string_view replace) {
    Command(ID_EDIT_REPLACE);
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
    ASSERT_NE(dialog, nullptr);
    tk.TypeIn(dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd, find);
    tk.TypeIn(dialog->GetDlgItem(AFX_IDC_REPLACE_WITH)->m_hWnd, replace);
    ASSERT_TRUE(tk.ClickDlgButton(dialog->m_hWnd, AFX_IDC_REPLACE_ALL));
    // Cancel closes the dialog and leaves the replacements in place, so the steps that follow work
    // with the document window again.
    ASSERT_TRUE(tk.ClickDlgButton(dialog->m_hWnd, IDCANCEL));
  }

  std::string path;
  // Pointers to windows the program owns. A test that closes one of them does not use its pointer
  // again.
  CMDIChildWnd* first = nullptr;
  CMDIChildWnd* second = nullptr;
};

TEST_F(OneTextTest, TypingInTheSecondWindowShowsInTheFirstAndSavingThereWritesIt) {
  Open("line one\r\nline two\r\n");
  Press(VK_END, false, true);
  Type("three");
  Switch(first);
  EXPECT_EQ(TextOf(first), "line one\r\nline two\r\nthree");
  EXPECT_TRUE(ActiveDoc()->IsModified());
  // The save comes from the window that did not do the typing, so it must write the shared text.
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), "line one\r\nline two\r\nthree");
  EXPECT_FALSE(ActiveDoc()->IsModified());
  EXPECT_FALSE(CtrlOf(first).GetModify());
  EXPECT_FALSE(CtrlOf(second).GetModify()) << "saving clears the flag in every window";

  // The second window still has its typing to undo; undone there, it is gone from both.
  Switch(second);
  // Saving did not drop the undo step. After the undo the text is back to two lines while the file
  // on the disk has three, so the document counts as modified again.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TextOf(second), "line one\r\nline two\r\n");
  EXPECT_EQ(TextOf(first), TextOf(second));
  EXPECT_TRUE(ActiveDoc()->IsModified());
  Switch(first);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), "line one\r\nline two\r\n");
}

TEST_F(OneTextTest, EachWindowUndoesOnlyItsOwnEdits) {
  Open("abc");
  Switch(first);
  Press(VK_HOME, false, true);
  Type("1");
  Switch(second);
  Press(VK_END, false, true);
  Type("2");
  EXPECT_EQ(TextOf(first), "1abc2");
  Switch(first);
  // The first window's "1" is the older of the two edits. Undoing it must skip the newer "2" of
  // the other window instead of taking back whatever came last.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TextOf(first), "abc2");
  EXPECT_EQ(TextOf(second), "abc2");
  EXPECT_FALSE(CtrlOf(first).CanUndo()) << "the second window's typing is not the first's to undo";
  Switch(second);
  // The "2" was typed at offset 4 of "1abc2" but stands at 3 in "abc2" now. The second window's
  // step has to have moved with the text, or the undo would remove at the wrong place.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TextOf(second), "abc");
  EXPECT_EQ(TextOf(first), "abc");
}

TEST_F(OneTextTest, AnEditOverTheTextOfAnotherWindowsStepDropsThatStep) {
  Open("abc");
  Switch(first);
  Press(VK_HOME, false, true);
  Type("xyz");
  Switch(second);
  // Ctrl+A and Delete remove "xyzabc", which includes the text the first window's step refers to.
  Press('A', false, true);
  Press(VK_DELETE);
  EXPECT_EQ(TextOf(first), "");
  EXPECT_FALSE(CtrlOf(first).CanUndo()) << "its typing is gone; undoing it would act on other text";
  Switch(first);
  // With its step dropped, undo in the first window must do nothing; above all it must not take
  // back the second window's deletion.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TextOf(first), "");
  Switch(second);
  // The deletion is the second window's step and restores all it removed, the other window's
  // typing included.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TextOf(first), "xyzabc");
  EXPECT_EQ(TextOf(second), "xyzabc");
}

// One editing operation in the second window, on "alpha beta\r\ngamma" with the second
// window's selection at (start, end); the text both windows show afterwards.
struct EditCase {
  // Also the name of the generated test, so it must be unique within the table and consist of
  // letters, digits and underscores.
  const char* name;
  long start;
  long end;
  std::function<void(OneTextTest&)> act;
  std::string expected;
};

// GoogleTest calls this to show a parameter; without it a failure would print the struct's raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EveryEdit : public OneTextTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EveryEdit, ReachesTheOtherWindowByteForByte) {
  const EditCase& c = GetParam();
  Open("alpha beta\r\ngamma");
  CtrlOf(first).SetSel(0, 0);
  Select(c.start, c.end);
  c.act(*this);
  EXPECT_EQ(TextOf(second), c.expected);
  EXPECT_EQ(TextOf(first), c.expected);
  // This holds for the undo case too, although its text is back to that of the file: the typing
  // and its undo both count as edits.
  EXPECT_TRUE(CtrlOf(first).GetModify());
  Command(ID_FILE_SAVE);
  // The expected text uses CR LF, as the opened file does, so the saved bytes must equal it
  // without any conversion.
  EXPECT_EQ(ReadBytes(path), c.expected);
}

// "ソ" ends in the byte of a backslash.
const std::string kSo = "\x83\x5C";

// Offsets in "alpha beta\r\ngamma": "beta" is 6 to 10, the line break 10 to 12, "gamma" 12 to 17.
// Backspace at 12 takes both bytes of the break. The case without undo selects 11 to 12, the LF
// alone, yet the whole break goes, so no lone CR is left. In the replace-all case the replacement
// contains the text searched for, and what was just put in must not be found again.
INSTANTIATE_TEST_SUITE_P(
    Operations, EveryEdit,
    ::testing::Values(
        EditCase{"Typing", 6, 6, [](OneTextTest& user) { user.Type("big "); }, "alpha big beta\r\ngamma"},
        EditCase{"TypingADoubleByteCharacter", 0, 0, [](OneTextTest& user) { user.Type(kSo); },
                 kSo + "alpha beta\r\ngamma"},
        EditCase{"TypingOverASelection", 0, 5, [](OneTextTest& user) { user.Type("A"); }, "A beta\r\ngamma"},
        EditCase{"Enter", 5, 5, [](OneTextTest& user) { user.Press(VK_RETURN); }, "alpha\r\n beta\r\ngamma"},
        EditCase{"BackspaceOverALineBreak", 12, 12, [](OneTextTest& user) { user.Press(VK_BACK); }, "alpha betagamma"},
        EditCase{"Delete", 0, 0, [](OneTextTest& user) { user.Press(VK_DELETE); }, "lpha beta\r\ngamma"},
        EditCase{"Paste", 17, 17,
                 [](OneTextTest& user) {
                   user.SetClipboard("\r\ndelta");
                   user.Do(ID_EDIT_PASTE);
                 },
                 "alpha beta\r\ngamma\r\ndelta"},
        EditCase{"Cut", 5, 10,
                 [](OneTextTest& user) {
                   user.Do(ID_EDIT_CUT);
                   // Checked within the operation, since the comparison afterwards sees the text
                   // but not the clipboard. The space at 5 belongs to the cut, the line break at
                   // 10 does not.
                   EXPECT_EQ(user.Clipboard(), " beta");
                 },
                 "alpha\r\ngamma"},
        EditCase{"ReplaceAll", 0, 0, [](OneTextTest& user) { user.ReplaceAllThroughTheDialog("a", "[a]"); },
                 "[a]lph[a] bet[a]\r\ng[a]mm[a]"},
        EditCase{"ReplaceSelWithUndo", 6, 10, [](OneTextTest& user) { user.ReplaceSel("B", TRUE); },
                 "alpha B\r\ngamma"},
        EditCase{"ReplaceSelWithoutUndo", 11, 12, [](OneTextTest& user) { user.ReplaceSel("", FALSE); },
                 "alpha betagamma"},
        EditCase{"UndoOfTyping", 0, 0,
                 [](OneTextTest& user) {
                   user.Type("xy");
                   user.Press('Z', false, true);
                 },
                 "alpha beta\r\ngamma"}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

// The first window's selection (4, 6) of "0123456789" when the second window selects
// (start, end) and types `typed` (or deletes the selection when nothing is typed).
struct SelectionCase {
  const char* name;
  long start;
  long end;
  // Bytes to type; empty means the selection is deleted instead.
  std::string typed;
  // (4, 6) in all cases but the caret one, which starts at (4, 4).
  Sel firstBefore;
  Sel firstAfter;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class SelectionFollows : public OneTextTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionFollows, TheOtherWindowsEdit) {
  const SelectionCase& c = GetParam();
  Open("0123456789");
  const auto [from, to] = c.firstBefore;
  // Taken from the original text before the edit, to compare with what is selected afterwards.
  const std::string selected = "0123456789"s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  CtrlOf(first).SetSel(from, to);
  Select(c.start, c.end);
  if (c.typed.empty()) {
    Press(VK_DELETE);
  } else {
    Type(c.typed);
  }
  EXPECT_EQ(TextOf(first), TextOf(second));
  EXPECT_EQ(SelOf(first), c.firstAfter);
  // The editing window's own caret: at the start of what was deleted, or behind what was typed,
  // counted in bytes. A double-byte character typed at 1 leaves it at 3.
  EXPECT_EQ(SelOf(second).first, c.typed.empty() ? c.start : c.start + static_cast<long>(c.typed.size()));
  // The characters can be compared only when the selection kept its length. Text put inside it or
  // a deletion reaching into it changes the length, and then the offsets above are the whole
  // check.
  if (c.firstAfter.second - c.firstAfter.first == to - from) {
    EXPECT_EQ(CtrlOf(first).GetSelText(), CString(selected)) << "the same characters stay selected";
  }
}

// Text inserted before the selection or right at its start pushes it along, (4, 6) to (6, 8); at
// its end the new text stays outside, and a bare caret stays put. A deletion moves an offset
// inside the deleted range to the start of that range: deleting 3 to 5 turns 4 into 3 and 6 into
// 4, and deleting 2 to 8 leaves a caret at 2.
INSTANTIATE_TEST_SUITE_P(
    Edits, SelectionFollows,
    ::testing::Values(SelectionCase{"InsertBefore", 0, 0, "ab", {4, 6}, {6, 8}},
                      SelectionCase{"InsertADoubleByteCharacterBefore", 1, 1, kSo, {4, 6}, {6, 8}},
                      SelectionCase{"InsertAtItsStart", 4, 4, "ab", {4, 6}, {6, 8}},
                      SelectionCase{"InsertInside", 5, 5, "ab", {4, 6}, {4, 8}},
                      SelectionCase{"InsertAtItsEnd", 6, 6, "ab", {4, 6}, {4, 6}},
                      SelectionCase{"InsertAfter", 9, 9, "ab", {4, 6}, {4, 6}},
                      SelectionCase{"InsertAtACaret", 4, 4, "ab", {4, 4}, {4, 4}},
                      SelectionCase{"DeleteBefore", 0, 2, "", {4, 6}, {2, 4}},
                      SelectionCase{"DeleteOverItsStart", 3, 5, "", {4, 6}, {3, 4}},
                      SelectionCase{"DeleteAroundIt", 2, 8, "", {4, 6}, {2, 2}},
                      SelectionCase{"ReplaceBefore", 0, 3, "x", {4, 6}, {2, 4}}),
    [](const ::testing::TestParamInfo<SelectionCase>& param) { return std::string(param.param.name); });

TEST_F(OneTextTest, ReplaceAllInOneWindowIsOneStepThereAndTheOtherKeepsItsOwnSteps) {
  Open("cat dog cat\r\nend");
  Switch(first);
  Press(VK_END, false, true);
  Type("!");
  Switch(second);
  ReplaceAllThroughTheDialog("cat", "lion");
  EXPECT_EQ(TextOf(first), "lion dog lion\r\nend!");
  // The first window's typing lay after every replacement: it is still its to undo.
  Switch(first);
  // The "!" was typed at 16. Two replacements before it added a byte each, so it is now at 18, and
  // the step must have moved there.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TextOf(first), "lion dog lion\r\nend");
  EXPECT_EQ(TextOf(second), "lion dog lion\r\nend");
  Switch(second);
  // One undo brings back both replacements.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TextOf(first), "cat dog cat\r\nend");
  EXPECT_EQ(TextOf(second), "cat dog cat\r\nend");
}

TEST_F(OneTextTest, AReplaceAllOverAMegabyteTextReachesTheOtherWindowWithItsCaretMarkAndSteps) {
  std::string text;
  for (int i = 0; i < 150000; ++i) text += "foo bar\r\n";
  text += "tail";
  Open(text);
  // 150000 lines of 9 bytes put "tail" at 1350000.
  const long tail = static_cast<long>(text.size()) - 4;
  Switch(first);
  CtrlOf(first).SetSel(tail, tail + 4);
  CHARFORMAT red{};
  // The mask limits the change to the colour; other attributes are left alone.
  red.dwMask = CFM_COLOR;
  red.crTextColor = RGB(255, 0, 0);
  ViewOf(first).SetCharFormat(red);
  Press(VK_END, false, true);
  Type("!");
  CtrlOf(first).SetSel(27, 27);  // the start of the fourth line

  Switch(second);
  ReplaceAllThroughTheDialog("foo", "bazz");
  // Each "foo" turned into "bazz" adds one byte, so "tail" has moved to 1500000.
  const long grown = tail + 150000;
  // Five bytes from there to the end: "tail" and the "!" typed by the first window.
  ASSERT_EQ(CtrlOf(first).GetTextLength(), grown + 5);
  // A plain truth check instead of EXPECT_EQ, which would print both texts of more than a megabyte
  // on failure.
  EXPECT_TRUE(TextOf(first) == TextOf(second)) << "the texts differ";
  EXPECT_EQ(CtrlOf(first).GetLineCount(), 150001);
  // Lines are 10 bytes long now, so the line starts must have been brought up to date across the
  // whole text.
  EXPECT_EQ(CtrlOf(first).LineIndex(100000), 100000 * 10);
  // The caret was at 27, after three lines. Three replacements before it make that 30; the fourth,
  // which begins right at the caret, must not push it into the line.
  EXPECT_EQ(SelOf(first), (Sel{30, 30})) << "the caret stays at the start of its line";
  CHARFORMAT cf{};
  CtrlOf(first).SetSel(grown, grown + 4);
  CtrlOf(first).GetSelectionCharFormat(cf);
  EXPECT_EQ(CtrlOf(first).GetSelText(), CString("tail"));
  EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0)) << "the mark after the last replacement stays";

  Switch(first);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(CtrlOf(second).GetTextLength(), grown + 4) << "the first window's typing undone in both";
  Switch(second);
  Command(ID_EDIT_UNDO);
  EXPECT_TRUE(TextOf(first) == text && TextOf(second) == text) << "the replace-all undone in both";
}

TEST_F(OneTextTest, ClosingTheEditedWindowAsksNothingAndTheOtherKeepsTheEdit) {
  Open("draft");
  Press(VK_END, false, true);
  Type(" two");
  tk.ClickClose(second->m_hWnd);
  EXPECT_TRUE(tk.messageBoxes.empty()) << "the document stays open in the other window";
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"shared.txt"}));
  EXPECT_EQ(TextOf(first), "draft two");
  EXPECT_TRUE(ActiveDoc()->IsModified());
  // The last window asks; yes saves the edit made in the window that is gone.
  tk.AnswerMessageBox(IDYES);
  tk.ClickClose(first->m_hWnd);
  EXPECT_EQ(tk.messageBoxes.size(), 1u);
  EXPECT_EQ(ReadBytes(path), "draft two");
}

TEST_F(OneTextTest, TheModifiedFlagIsTheDocumentsInEveryWindow) {
  Open("text");
  EXPECT_FALSE(CtrlOf(first).GetModify());
  Type("x");
  EXPECT_TRUE(CtrlOf(first).GetModify()) << "an edit in one window modifies the document";
  // Sent to one window, the message must clear the flag of the document, so the other window
  // reports it cleared too.
  ViewOf(first).SendMessage(EM_SETMODIFY, FALSE);
  EXPECT_FALSE(CtrlOf(second).GetModify());
  EXPECT_FALSE(ActiveDoc()->IsModified());
  ViewOf(second).SendMessage(EM_SETMODIFY, TRUE);
  EXPECT_TRUE(CtrlOf(first).GetModify());
  Command(ID_FILE_SAVE);
  EXPECT_FALSE(CtrlOf(first).GetModify());
  EXPECT_FALSE(CtrlOf(second).GetModify());
  EXPECT_EQ(ReadBytes(path), "xtext");
}

TEST_F(OneTextTest, ANewWindowStartsWithTheTextAsItIsNowAndItsFlag) {
  Open("base");
  Type("more ");
  Command(ID_WINDOW_NEW);
  CMDIChildWnd* third = Active();
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"shared.txt:3", "shared.txt:2", "shared.txt:1"}));
  // The file still has "base", so the new window's text comes from the document and not from the
  // disk.
  EXPECT_EQ(TextOf(third), "more base");
  EXPECT_TRUE(CtrlOf(third).GetModify());
  EXPECT_FALSE(CtrlOf(third).CanUndo()) << "the other windows' steps are theirs";
  // The third window's caret is at the start of the text, not behind "more " where the second
  // window's is, so the "!" comes first.
  Type("!");
  EXPECT_EQ(TextOf(first), "!more base");
  EXPECT_EQ(TextOf(second), "!more base");
}

TEST_F(OneTextTest, FormatsAndWordWrapBelongToTheWindow) {
  Open("alpha beta gamma");
  // The first window marks "beta" red, as a search highlight does, and wraps its lines.
  CHARFORMAT red{};
  red.dwMask = CFM_COLOR;
  red.crTextColor = RGB(255, 0, 0);
  CtrlOf(first).SetSel(6, 10);
  ViewOf(first).SetCharFormat(red);
  // Ten characters wide, so that the 16 characters of the text need more than one line once
  // wrapping is on.
  tk.Resize(ViewOf(first).m_hWnd, 10 * tk.charWidth, 200);
  ViewOf(first).m_nWordWrap = CRichEditView::WrapToWindow;
  // Setting the mode alone is not enough; this call applies it to the window.
  ViewOf(first).WrapChanged();
  ASSERT_GT(CtrlOf(first).GetLineCount(), 1);

  Select(0, 0);
  Type("XX");
  EXPECT_EQ(CtrlOf(second).GetLineCount(), 1) << "no wrap in the second window";
  EXPECT_GT(CtrlOf(first).GetLineCount(), 1);
  CHARFORMAT cf{};
  // The two bytes typed at the start moved "beta" from 6 to 10 on to 8 to 12.
  CtrlOf(first).SetSel(8, 12);
  CtrlOf(first).GetSelectionCharFormat(cf);
  EXPECT_EQ(CtrlOf(first).GetSelText(), CString("beta"));
  EXPECT_TRUE(cf.dwMask & CFM_COLOR);
  EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0)) << "the mark moved with its word";
  CtrlOf(first).SetSel(0, 2);
  CtrlOf(first).GetSelectionCharFormat(cf);
  EXPECT_NE(cf.crTextColor, RGB(255, 0, 0)) << "text from the other window comes in plain";
  // Select acts on the active second window, where the same word must be unmarked.
  Select(8, 12);
  CtrlOf(second).GetSelectionCharFormat(cf);
  EXPECT_NE(cf.crTextColor, RGB(255, 0, 0)) << "the mark is the first window's";
}

TEST_F(OneTextTest, AWindowScrolledDownStaysOnItsTextWhenLinesComeAboveIt) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "line " + std::to_string(i) + "\r\n";
  Open(lines);
  Switch(first);
  const long caret = CtrlOf(first).LineIndex(16);
  CtrlOf(first).SetSel(caret, caret);
  // Five notches of the wheel: fifteen lines down.
  for (int i = 0; i < 5; ++i) ViewOf(first).SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  ASSERT_EQ(SurfaceOf(first).FirstVisibleLine(), 15);
  Switch(second);
  Press(VK_HOME, false, true);
  // Each "\r" is Enter and becomes CR LF, so two lines of 5 bytes come in above: line numbers grow
  // by 2 and offsets by 10.
  Type("new\rnew\r");
  EXPECT_EQ(SurfaceOf(first).FirstVisibleLine(), 17);
  EXPECT_EQ(SurfaceOf(first).LineText(17), "line 15");
  EXPECT_EQ(SelOf(first), (Sel{caret + 10, caret + 10})) << "the caret moved with its text";
  EXPECT_EQ(CtrlOf(first).LineFromChar(caret + 10), 18);
  EXPECT_EQ(SurfaceOf(second).FirstVisibleLine(), 0);
  // A replace-all over the whole text keeps the lines where they were.
  ReplaceAllThroughTheDialog("line", "LINE");
  // "line" and "LINE" have the same length, so neither the scroll position nor the caret's line
  // has a reason to move.
  EXPECT_EQ(SurfaceOf(first).FirstVisibleLine(), 17);
  EXPECT_EQ(SurfaceOf(first).LineText(17), "LINE 15");
  EXPECT_EQ(CtrlOf(first).LineFromChar(SelOf(first).first), 18);
}

TEST_F(OneTextTest, TypingACharacterRepaintsEachWindowOnce) {
  Open("abc\r\ndef");
  Command(ID_WINDOW_NEW);
  CMDIChildWnd* third = Active();
  std::vector<int> before;
  // Opening the windows may have repainted them already, so the counts are noted first and the
  // difference is compared.
  for (CMDIChildWnd* child : {first, second, third}) before.push_back(tk.Peer(ViewOf(child).m_hWnd).invalidations);
  Type("x");
  int k = 0;
  for (CMDIChildWnd* child : {first, second, third}) {
    // k runs along with the loop, so both loops must go through the windows in the same order.
    // Exactly one repaint is expected both where the typing happens and in the other windows.
    EXPECT_EQ(tk.Peer(ViewOf(child).m_hWnd).invalidations - before[static_cast<std::size_t>(k++)], 1);
    EXPECT_EQ(TextOf(child), "xabc\r\ndef");
  }
}

// A screen reader reading either window hears what was typed in the other, once, in UTF-16
// offsets, and each window is named after the document.
TEST_F(OneTextTest, AScreenReaderOnEitherWindowIsToldOfTheTypingInTheOther) {
  // The literal is split because "d", "e" and "f" are hex digits and would otherwise be read as
  // part of the \xA0 escape.
  Open(std::string("abc\r\n") + "\x82\xA0" + "def");  // abc, あdef
  toolkit::EditSurface& one = *tk.Peer(ViewOf(first).m_hWnd).surface;
  toolkit::EditSurface& two = *tk.Peer(ViewOf(second).m_hWnd).surface;
  // Read once each, as a window does when a screen reader first asks.
  for (toolkit::EditSurface* surface : {&one, &two}) {
    // A line break counts as one unit here: three letters, the break, one Japanese character and
    // three letters make 8, against 10 bytes.
    EXPECT_EQ(surface->TextLength16(), 8);
    EXPECT_FALSE(surface->TakeTextChange16());
    EXPECT_EQ(surface->AccessibleName(), "shared.txt");
  }
  Press(VK_END, false, true);
  Type("xy");
  for (toolkit::EditSurface* surface : {&one, &two}) {
    const std::optional<toolkit::EditSurface::TextChange16> change = surface->TakeTextChange16();
    ASSERT_TRUE(change);
    EXPECT_EQ(std::make_tuple(change->position, change->removed, change->inserted), std::make_tuple(8, 0, 2));
    EXPECT_EQ(surface->Text16(change->position, change->position + change->inserted), u"xy");
    // Taking a change clears it, so a second call has nothing to report.
    EXPECT_FALSE(surface->TakeTextChange16()) << "told once";
  }
  Press(VK_BACK);
  const std::optional<toolkit::EditSurface::TextChange16> erased = one.TakeTextChange16();
  ASSERT_TRUE(erased);
  // "xy" occupied 8 to 10, so Backspace removes one unit at 9.
  EXPECT_EQ(std::make_tuple(erased->position, erased->removed, erased->inserted), std::make_tuple(9, 1, 0));
  EXPECT_EQ(erased->removedText, std::u16string(u"y"));
  // The second window's caret, converted by the first window's surface: both count in the same
  // text.
  EXPECT_EQ(one.Offset16(SurfaceOf(second).Caret()), 9);
  EXPECT_EQ(one.LineAt16(5).start, 4);
  EXPECT_EQ(one.LineAt16(5).end, 9);
}

// Something that is no window (a journal of unsaved work, say) listening to the document's
// text hears every change once, from whichever window, with the new bytes readable and a
// revision that grows.
TEST_F(OneTextTest, AListenerOnTheDocumentsTextHearsEveryChangeOnceFromEveryWindow) {
  struct Journal : zen::edit::TextListener {
    void OnTextChanged(const zen::edit::TextDocument& text, const zen::edit::DocumentChange& change) override {
      EXPECT_GT(change.revision, revision);
      revision = change.revision;
      // An entry reads position-removed+inserted text. The inserted bytes are fetched from the
      // store during the call, which shows the change is already in the text when listeners are
      // told.
      entries.push_back(std::to_string(change.change.position) + "-" + std::to_string(change.change.removed) + "+" +
                        text.Store().Text(change.change.position, change.change.inserted) + (change.loaded ? " load" : ""));
    }
    // Starts below zero so that a first revision of 0 would still count as growth.
    long long revision = -1;
    std::vector<std::string> entries;
  } journal;
  Open("one two three");
  zen::edit::TextDocument& text = dynamic_cast<CRichEditDoc*>(ActiveView()->GetDocument())->GetTextDocument();
  text.AddListener(&journal);
  Switch(first);
  Press(VK_END, false, true);
  Type("!");
  Switch(second);
  Select(0, 3);
  Type("1");
  ReplaceAllThroughTheDialog("two", "2");
  Switch(first);
  Command(ID_EDIT_UNDO);
  // The journal is a local variable and the document outlives it, so it has to be taken off the
  // list before the test ends.
  text.RemoveListener(&journal);
  // The "!" goes in at 13. Typing over "one" is a single change that removes three bytes and puts
  // in one. "two" then starts at 2, and in "1 2 three!" the "!" has moved to 9, where the first
  // window's undo removes it.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"13-0+!", "0-3+1", "2-3+2", "9-1+"}));
  EXPECT_EQ(TextOf(second), "1 2 three");
}

TEST_F(OneTextTest, LoadingATextIntoOneWindowReplacesItInAll) {
  Open("old");
  Type("typed ");
  // Setting a view's text counts as loading and not as an edit: it drops the undo steps and clears
  // the modified flag, although "typed " was never saved.
  ViewOf(second).SetWindowText("set by the program");
  EXPECT_EQ(TextOf(first), "set by the program");
  EXPECT_FALSE(CtrlOf(first).CanUndo());
  EXPECT_FALSE(ActiveDoc()->IsModified());

  // Reading the file again shows what is on the disk now in both windows.
  WriteBytes(path, "from\ndisk\n");
  ASSERT_TRUE(ActiveDoc()->OnOpenDocument(path.c_str()));
  // The file has bare LFs, while the model holds CR LF.
  EXPECT_EQ(TextOf(first), "from\r\ndisk\r\n");
  EXPECT_EQ(TextOf(second), "from\r\ndisk\r\n");
  EXPECT_FALSE(ActiveDoc()->IsModified());
}

TEST_F(OneTextTest, TheFilesLineBreaksAreKeptWhenOnlyTheNewWindowIsLeft) {
  Open("one\ntwo\n");
  // This closes the window the file was opened in. The kind of line break must be remembered by
  // the document, or it would be lost with that window.
  tk.ClickClose(first->m_hWnd);
  ASSERT_EQ(TitlesByZ(), (std::vector<std::string>{"shared.txt"}));
  Press(VK_END, false, true);
  Type("three");
  Press(VK_RETURN);
  Command(ID_FILE_SAVE);
  // Enter put CR LF into the model, and saving turned it into the LF the file came with.
  EXPECT_EQ(ReadBytes(path), "one\ntwo\nthree\n");
}

}  // namespace
}  // namespace zen::test::docview
