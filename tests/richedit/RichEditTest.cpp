// The rich-edit view and its control: editing commands, the control's messages through the
// view, the modified flag, fonts, word wrap, FindText and OnReplaceAll, and the find and
// replace dialogs.
#include "docview/TestProgram.h"
#include "framework/editmodel/EditModel.h"
#include "framework/toolkit/EditSurface.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "framework/window/Font.h"

namespace zen::test::docview {
namespace {

// Drives a running test program through typed keys, menu commands, window messages and clicks,
// then compares the text, selection and status bar with what should result. Each test starts the
// program in SetUp, usually fills the active view through Put or typing, acts, and reads the state
// back through Ctrl, Text and Sel. These helpers look up the active view at each call, so after a
// new window opens they speak of that one. Positions are byte offsets in CP932 text, where a
// double-byte character takes two, and a selection's end is exclusive.
class RichEditTest : public DocViewTest {
 protected:
  void SetUp() override {
    DocViewTest::SetUp();
    // The last search is kept outside the test object, so without this reset it would carry over
    // into the next test, and the one that expects Repeat to be grayed before a search would
    // depend on the order of the tests.
    zen::edit::LastFind() = {};
    ASSERT_TRUE(Start());
  }
  CRichEditCtrl& Ctrl() { return ActiveView()->GetRichEditCtrl(); }
  std::string Text() { return Ctrl().GetModel().GetText(); }
  std::pair<long, long> Sel() {
    long start = 0, end = 0;
    Ctrl().GetSel(start, end);
    return {start, end};
  }
  // Replaces the text through the model, not by typing, and leaves the caret at 0, so that a
  // search that follows starts at the beginning.
  void Put(std::string_view text) {
    Ctrl().GetModel().SetText(text);
    Ctrl().SetSel(0, 0);
  }
  // Throws when no dialog is open, so callers can use the result without a null check and a
  // missing dialog ends the test there.
  CFindReplaceDialog& Dialog() {
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
    if (!dialog) throw ScriptError("no find dialog open");
    return *dialog;
  }
  void TypeFind(std::string_view text, int id = AFX_IDC_FIND_WHAT) {
    tk.TypeIn(Dialog().GetDlgItem(id)->m_hWnd, text);
  }
};

TEST_F(RichEditTest, CutCopyAndPasteGoThroughTheClipboard) {
  tk.Type("hello world");
  Ctrl().SetSel(0, 5);
  Command(ID_EDIT_COPY);
  EXPECT_EQ(tk.clipboard, "hello");
  Command(ID_EDIT_CUT);
  EXPECT_EQ(Text(), " world");
  Ctrl().SetSel(-1, -1);
  // The cut left six bytes, so 6 is the end of the text and the paste is appended.
  Ctrl().SetSel(6, 6);
  Command(ID_EDIT_PASTE);
  EXPECT_EQ(Text(), " worldhello");
  // Takes back the paste alone; the earlier cut is a step of its own and stays.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Text(), " world");
}

TEST_F(RichEditTest, APasteWithCharactersCp932CannotHoldPastesTheRestAndSaysSoInTheStatusBar) {
  const std::string ready = CString::FromUtf8("ﾚﾃﾞｨ").str();
  tk.Type("[]");
  // Between the brackets, so the result shows both where the paste begins and where it ends.
  Ctrl().SetSel(1, 1);
  // Another program's "euro € end 😀".
  tk.clipboard = "euro \u20AC end \U0001F600";
  Command(ID_EDIT_PASTE);
  EXPECT_EQ(Text(), "[euro ? end ?]");
  // The count is of characters: the euro sign is one and the emoji is one, though it takes four
  // bytes in UTF-8.
  EXPECT_EQ(MessagePane(), CString::FromUtf8("CP932 で表せない文字を ? に置き換えました (2 文字)").str());
  EXPECT_TRUE(tk.beeps.empty());
  // This key does two things: it clears the notice, and it moves the caret past the closing
  // bracket, which is why "ok" lands after it below.
  tk.PressKey(VK_RIGHT);
  EXPECT_EQ(MessagePane(), ready) << "the notice gives way at the next key";
  tk.clipboard = "ok";
  Command(ID_EDIT_PASTE);
  EXPECT_EQ(Text(), "[euro ? end ?]ok");
  EXPECT_EQ(MessagePane(), ready) << "a paste of what CP932 holds says nothing";
}

TEST_F(RichEditTest, PasteIsDisabledWithAnEmptyClipboard) {
  tk.clipboard.reset();
  EXPECT_TRUE(Item(ID_EDIT_PASTE)->flags & MF_GRAYED);
  tk.clipboard = "x";
  EXPECT_FALSE(Item(ID_EDIT_PASTE)->flags & MF_GRAYED);
}

TEST_F(RichEditTest, SelectAllAndTheControlsMessagesThroughTheView) {
  tk.Type("abc");
  Command(ID_EDIT_SELECT_ALL);
  EXPECT_EQ(Sel(), std::make_pair(0L, 3L));
  CTestView* view = ActiveView();
  EXPECT_EQ(view->GetWindowTextLength(), 3);
  view->SendMessage(EM_SETSEL, 1, 2);
  EXPECT_EQ(Ctrl().GetSelText(), CString("b"));
  // One double-byte character whose second byte, 5C, is also the code of a backslash, so it must
  // go in as a pair and not be read byte by byte.
  view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\x83\x5C"));
  // The literal is split because a hex escape takes in all the hex digits that follow, and c is
  // one of them.
  EXPECT_EQ(Text(), "a\x83\x5C" "c");
  // The length is in bytes: 1 for a, 2 for the double-byte character and 1 for c.
  EXPECT_EQ(Ctrl().LineLength(0), 4);
}

TEST_F(RichEditTest, TheDocumentsModifiedFlagIsTheControls) {
  EXPECT_FALSE(ActiveDoc()->IsModified());
  tk.Type("a");
  EXPECT_TRUE(ActiveDoc()->IsModified());
  // The flag is checked in both directions: cleared here in the control and read from the
  // document, then set on the document and read from the control.
  ActiveView()->SendMessage(EM_SETMODIFY, FALSE);
  EXPECT_FALSE(ActiveDoc()->IsModified());
  ActiveDoc()->SetModifiedFlag(TRUE);
  EXPECT_TRUE(Ctrl().GetModify());
}

TEST_F(RichEditTest, SetFontGivesTheDefaultFormatTheFontsFaceAndSize) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, J("ＭＳ ゴシック").c_str()));
  ActiveView()->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), TRUE);
  CHARFORMAT cf;
  Ctrl().GetDefaultCharFormat(cf);
  // CreatePointFont takes tenths of a point and yHeight is in twips, 20 to the point: 120 is 12
  // points, so 240.
  EXPECT_EQ(cf.yHeight, 240);
  EXPECT_STREQ(cf.szFaceName, J("ＭＳ ゴシック").c_str());
  ActiveView()->SendMessage(WM_SETFONT, 0, TRUE);
  Ctrl().GetDefaultCharFormat(cf);
  EXPECT_STREQ(cf.szFaceName, "System") << "no font: the platform's default";
}

TEST_F(RichEditTest, WordWrapLaysTheTextOutAtTheWindowsWidth) {
  // 8 pixels a byte in the scripted toolkit: 100 bytes are 800 pixels.
  tk.Resize(ActiveView()->m_hWnd, 400, 300);
  Put(std::string(100, 'a'));
  ActiveView()->m_nWordWrap = CRichEditView::WrapNone;
  // Setting m_nWordWrap lays nothing out by itself; WrapChanged applies it.
  ActiveView()->WrapChanged();
  EXPECT_EQ(Ctrl().GetLineCount(), 1);
  ActiveView()->m_nWordWrap = CRichEditView::WrapToWindow;
  ActiveView()->WrapChanged();
  // 400 pixels hold 50 of the 100 characters. The run has no blank, so it is broken between
  // letters.
  EXPECT_EQ(Ctrl().GetLineCount(), 2);
  // WrapChanged is not called here: the resize alone must lay the text out again, 25 characters to
  // a line.
  tk.Resize(ActiveView()->m_hWnd, 200, 300);
  EXPECT_EQ(Ctrl().GetLineCount(), 4) << "a narrower window wraps anew";
}

TEST_F(RichEditTest, FindTextSelectsTheNextOccurrenceOrLeavesTheSelection) {
  Put("one two one two");
  EXPECT_TRUE(ActiveView()->FindText("two", FALSE, FALSE));
  EXPECT_EQ(Sel(), std::make_pair(4L, 7L));
  // The search goes on from the end of the selection at 7, so it finds the second "two" at 12 and
  // not the one already selected. Case is ignored, as the second argument is FALSE.
  EXPECT_TRUE(ActiveView()->FindText("TWO", FALSE, FALSE));
  EXPECT_EQ(Sel(), std::make_pair(12L, 15L));
  EXPECT_FALSE(ActiveView()->FindText("two", FALSE, FALSE)) << "no wrap past the end";
  EXPECT_EQ(Sel(), std::make_pair(12L, 15L));
  // Back to the start, so that the next search can fail only because of the case and not because
  // it is past the last match.
  Ctrl().SetSel(0, 0);
  EXPECT_FALSE(ActiveView()->FindText("TWO", TRUE, FALSE));
}

TEST_F(RichEditTest, ReplaceAllFromTheStartReplacesEveryOccurrenceAsOneUndoStep) {
  Put("ab ab ab");
  ActiveView()->OnReplaceAll("ab", "xyz", TRUE, FALSE);
  EXPECT_EQ(Text(), "xyz xyz xyz");
  EXPECT_TRUE(tk.beeps.empty());
  // One undo must bring back all three replacements together.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Text(), "ab ab ab");
  ActiveView()->OnReplaceAll("zz", "y", TRUE, FALSE);
  EXPECT_EQ(tk.beeps.size(), 1u) << "nothing found";
}

TEST_F(RichEditTest, TheFindDialogSearchesTheActiveViewAndRepeatGoesOn) {
  Put("cat dog cat");
  EXPECT_TRUE(Item(ID_EDIT_REPEAT)->flags & MF_GRAYED) << "nothing searched yet";
  Command(ID_EDIT_FIND);
  CFindReplaceDialog& dialog = Dialog();
  EXPECT_EQ(tk.Peer(dialog.m_hWnd).text, J("検索"));
  EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing to find yet";
  TypeFind("cat");
  EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
  ASSERT_TRUE(tk.ClickDlgButton(dialog.m_hWnd, IDOK));
  EXPECT_EQ(Sel(), std::make_pair(0L, 3L));
  // The key goes to the view while the dialog is still open, and repeats the search the dialog
  // made.
  tk.PressKeyIn(ActiveView()->m_hWnd, VK_F3);
  EXPECT_EQ(Sel(), std::make_pair(8L, 11L));
  tk.PressKeyIn(ActiveView()->m_hWnd, VK_F3);
  EXPECT_EQ(Sel(), std::make_pair(8L, 11L));
  EXPECT_EQ(tk.beeps.size(), 1u) << "not found again";
  EXPECT_EQ(MessagePane(), J("「cat」が見つかりません")) << "the beep is also read";
  ASSERT_TRUE(tk.ClickDlgButton(dialog.m_hWnd, IDCANCEL));
  EXPECT_EQ(CFindReplaceDialog::GetOpen(), nullptr);
}

TEST_F(RichEditTest, TheFindDialogStartsFromASingleLineSelection) {
  Put("alpha beta\r\ngamma");
  Ctrl().SetSel(6, 10);
  Command(ID_EDIT_FIND);
  CString find;
  Dialog().GetDlgItemText(AFX_IDC_FIND_WHAT, find);
  EXPECT_EQ(find, CString("beta"));
  const HWND edit = Dialog().GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd;
  EXPECT_EQ(::GetFocus(), edit);
  EXPECT_EQ(tk.Peer(edit).editSelection, std::make_pair(0, -1)) << "all of it selected, as typing replaces it";
  // Asked again with the dialog open: the new text, selected again.
  tk.Peer(edit).editSelection = {0, 0};
  Ctrl().SetSel(0, 5);
  // The edit's handle from before is used again below, so this second command must reuse the open
  // dialog and not create another.
  Command(ID_EDIT_FIND);
  Dialog().GetDlgItemText(AFX_IDC_FIND_WHAT, find);
  EXPECT_EQ(find, CString("alpha"));
  EXPECT_EQ(tk.Peer(edit).editSelection, std::make_pair(0, -1));
}

TEST_F(RichEditTest, TheFindDialogFollowsTheActiveWindow) {
  Put("first window");
  Command(ID_EDIT_FIND);
  TypeFind("window");
  Command(ID_FILE_NEW);
  Put("second window");
  // The search text was typed while the first window was active and is not typed again.
  ASSERT_TRUE(tk.ClickDlgButton(Dialog().m_hWnd, IDOK));
  EXPECT_EQ(Title(Active()), "X2");
  // In "first window" the word lies at 6 to 12, so 7 to 13 can only come from the new window's
  // text.
  EXPECT_EQ(Sel(), std::make_pair(7L, 13L));
}

TEST_F(RichEditTest, TheReplaceDialogReplacesOneAtATimeOrAll) {
  Put("a-a-a");
  Command(ID_EDIT_REPLACE);
  CFindReplaceDialog& dialog = Dialog();
  EXPECT_EQ(tk.Peer(dialog.m_hWnd).text, J("置換"));
  TypeFind("a");
  TypeFind("bb", AFX_IDC_REPLACE_WITH);
  // The first click finds, the next one replaces what it found and finds on.
  ASSERT_TRUE(tk.ClickDlgButton(dialog.m_hWnd, AFX_IDC_REPLACE));
  EXPECT_EQ(Text(), "a-a-a");
  EXPECT_EQ(Sel(), std::make_pair(0L, 1L));
  ASSERT_TRUE(tk.ClickDlgButton(dialog.m_hWnd, AFX_IDC_REPLACE));
  EXPECT_EQ(Text(), "bb-a-a");
  // The replacement is one byte longer, which moves the next "a" from 2 to 3.
  EXPECT_EQ(Sel(), std::make_pair(3L, 4L));
  // The "a" now selected is replaced too, along with the one after it.
  ASSERT_TRUE(tk.ClickDlgButton(dialog.m_hWnd, AFX_IDC_REPLACE_ALL));
  EXPECT_EQ(Text(), "bb-bb-bb");
}

TEST_F(RichEditTest, MatchCaseInTheDialogMatchesCase) {
  Put("Word word");
  Command(ID_EDIT_FIND);
  TypeFind("word");
  ASSERT_TRUE(tk.ClickDlgButton(Dialog().m_hWnd, AFX_IDC_MATCH_CASE));
  ASSERT_TRUE(tk.ClickDlgButton(Dialog().m_hWnd, IDOK));
  // Without the case check the match would be "Word" at 0 to 4.
  EXPECT_EQ(Sel(), std::make_pair(5L, 9L));
}

TEST_F(RichEditTest, ANewWindowOnADocumentStartsWithItsText) {
  tk.Type("shared");
  Command(ID_WINDOW_NEW);
  EXPECT_EQ(Text(), "shared");
  // The change typed in the first window still counts after the second one has taken over the
  // text.
  EXPECT_TRUE(ActiveDoc()->IsModified());
}

TEST_F(RichEditTest, TheViewsPeerPaintsTheControlsSurface) {
  const ScriptedPeer& peer = tk.Peer(ActiveView()->m_hWnd);
  EXPECT_EQ(peer.kind, toolkit::PeerKind::EditView);
  ASSERT_NE(peer.surface, nullptr);
  tk.Type("ab");
  EXPECT_EQ(peer.surface->LineText(0), "ab");
  EXPECT_EQ(peer.surface->Caret(), 2);
  EXPECT_EQ(peer.surface->XOfPosition(2), 2 * tk.charWidth);
  // A zero wParam means that the colour in lParam is used; any other value asks for the system's
  // background colour.
  ActiveView()->SendMessage(EM_SETBKGNDCOLOR, 0, RGB(1, 2, 3));
  EXPECT_TRUE(peer.surface->HasBackgroundColor());
  EXPECT_EQ(peer.surface->BackgroundColor(), RGB(1, 2, 3));
}

TEST_F(RichEditTest, AClickPutsTheCaretAtThePointAndShiftExtends) {
  Put("0123456789\r\nabcdefghij");
  tk.Click(ActiveView()->m_hWnd, POINT{3 * tk.charWidth, tk.lineHeight + 1});
  // The first line takes 10 bytes and its break 2, so the second starts at 12, and column 3 there
  // is 15.
  EXPECT_EQ(Sel(), std::make_pair(15L, 15L));
  tk.Click(ActiveView()->m_hWnd, POINT{5 * tk.charWidth, 1}, WM_LBUTTONDOWN, MK_SHIFT);
  EXPECT_EQ(Sel(), std::make_pair(5L, 15L));
  // GetSel gives the lower position first whichever way the selection was made, so only the caret
  // shows that it was extended backwards.
  EXPECT_EQ(Ctrl().GetModel().GetCaret(), 5) << "the caret follows the click, the anchor stays";
}

TEST_F(RichEditTest, ADoubleClickSelectsTheRunOfOneKindUnderThePointer) {
  // "foo", two blanks, "bar", "あい" (double-byte), "ｶﾅ" (half-width kana), then a break.
  Put("foo  bar\x82\xa0\x82\xa2\xb6\xc5\r\nx");
  struct Case {
    int byte;  // the pointer stands just inside the character that starts at this byte
    long start;
    long end;
  };
  // Byte 10 is the second character of its pair, so the run must also grow to the left. The last
  // run ends at 14, before the line break.
  for (const Case c : {Case{1, 0, 3}, Case{3, 3, 5}, Case{5, 5, 8}, Case{10, 8, 12}, Case{12, 12, 14}}) {
    tk.Click(ActiveView()->m_hWnd, POINT{c.byte * tk.charWidth + 1, 1}, WM_LBUTTONDBLCLK);
    EXPECT_EQ(Sel(), std::make_pair(c.start, c.end)) << "double-click at byte " << c.byte;
  }
}

TEST_F(RichEditTest, ADoubleClickSelectsAWordOfOneKindOfJapaneseCharacter) {
  // 漢字 ひらがな カタカナー ABC１２ 、。 ｶﾅ, with no space between them: bytes 0..3 kanji,
  // 4..11 hiragana, 12..21 katakana with the long vowel, 22..28 Latin letters and full-width
  // digits, 29..32 punctuation, 33..34 half-width katakana.
  Put("\x8a\xbf\x8e\x9a" "\x82\xd0\x82\xe7\x82\xaa\x82\xc8" "\x83\x4a\x83\x5e\x83\x4a\x83\x69\x81\x5b"
      "ABC\x82\x50\x82\x51" "\x81\x41\x81\x42" "\xb6\xc5");
  struct Case {
    const char* kind;
    int byte;
    long start;
    long end;
  };
  // Each click is on a character after the first of its run, so the start has to be found by going
  // back: byte 20 is the long vowel mark, and the selection still begins at 12.
  for (const Case c : {Case{"kanji", 2, 0, 4}, Case{"hiragana", 6, 4, 12}, Case{"katakana and its long vowel", 20, 12, 22},
                       Case{"Latin and full-width digits", 23, 22, 29}, Case{"punctuation", 31, 29, 33},
                       Case{"half-width katakana", 34, 33, 35}}) {
    tk.Click(ActiveView()->m_hWnd, POINT{c.byte * tk.charWidth + 1, 1}, WM_LBUTTONDBLCLK);
    EXPECT_EQ(Sel(), std::make_pair(c.start, c.end)) << c.kind;
  }
}

TEST_F(RichEditTest, InsertShowsTheCaretAsABlockOverTheCharacterItWillReplace) {
  Put("ab\x82\xa0");
  const toolkit::EditSurface& surface = *tk.Peer(ActiveView()->m_hWnd).surface;
  EXPECT_EQ(surface.BlockCaretWidth(), 0);
  tk.PressKey(VK_INSERT);
  EXPECT_EQ(surface.BlockCaretWidth(), tk.charWidth);
  Ctrl().SetSel(2, 2);
  EXPECT_EQ(surface.BlockCaretWidth(), 2 * tk.charWidth) << "over a double-byte character";
  tk.Type("x");
  // Overwriting takes out both bytes of the double-byte character for the one byte typed, so no
  // half of it is left behind.
  EXPECT_EQ(Text(), "abx");
  tk.PressKey(VK_INSERT);
  EXPECT_EQ(surface.BlockCaretWidth(), 0);
  tk.Type("y");
  EXPECT_EQ(Text(), "abxy");
}

}  // namespace
}  // namespace zen::test::docview
