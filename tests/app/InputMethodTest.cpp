// An input method in the program's document windows, through the editing view's surface as
// the toolkit's view drives it: what is being composed shows in the lines without touching the
// document (its text, undo, modified flag, recovery journal) until it is committed, which types
// it by the document's rule; the window scrolls to keep the candidates' place in sight; the
// text around the caret is read from its paragraph alone; a commit's replacement removes the
// selection and the text it names, as one step that can be undone.
#include "app/RecoveryFixture.h"
#include "editor/ZendrileView.h"
#include "framework/docview/Document.h"
#include "framework/editmodel/EditModel.h"
#include "framework/toolkit/EditSurface.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

using Surface = toolkit::EditSurface;

class InputMethodTest : public RecoveryFixture {
 protected:
  Surface& View_() const { return *tk->Peer(View().m_hWnd).surface; }
  void Compose(const std::string& utf8, int cursor = -1, std::vector<Surface::Clause> clauses = {}) {
    View_().SetComposition({utf8, cursor, std::move(clauses)});
    tk->RunUntilIdle();
  }
  // What the input method commits: the composition goes, its text is typed.
  void Commit(const std::string& utf8) {
    View_().SetComposition({});
    toolkit::sink::Text(View().m_hWnd, utf8);
    tk->RunUntilIdle();
  }
  // The characters drawn on a display line.
  std::u32string Shown(int line) const {
    std::u32string shown;
    for (const Surface::Glyph& glyph : View_().LinePiece(line, 0, 1 << 30).glyphs) shown += glyph.code;
    return shown;
  }
  bool Wrap() { return Command(ID_VIEW_WORDWRAP); }
  int PageLines() const { return View_().GetScrollRanges().pageLines; }
  int Columns() const {
    CRect client;
    View().GetClientRect(&client);
    return client.Width() / tk->charWidth;
  }
};

TEST_F(InputMethodTest, ComposingTouchesNoDocumentUntilTheCommitTypesByItsRule) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "abcdef\r\n");
  ASSERT_TRUE(Start({path}));
  Select(3, 3);
  Compose("にほん😀", 2);
  EXPECT_EQ(Shown(0), U"abcにほん😀def");
  const std::optional<Surface::LinePoint> cursor = View_().CaretAt();
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->x, 3 * tk->charWidth + 4 * tk->charWidth);  // after に and ほ, two columns each
  EXPECT_EQ(Text(), "abcdef\r\n");
  EXPECT_FALSE(ActiveDocument()->IsModified());
  EXPECT_FALSE(Command(ID_EDIT_UNDO));
  EXPECT_TRUE(Journals().empty());
  // Given up: the line is the text's again.
  Compose("");
  EXPECT_EQ(Shown(0), U"abcdef");
  EXPECT_EQ(Text(), "abcdef\r\n");
  // Committed: typed where it stood, 😀 as "?" in this CP932 document, which says so.
  Compose("にほん😀");
  Commit("日本😀");
  EXPECT_EQ(Text(), Sj("abc日本?def\r\n"));
  EXPECT_EQ(Shown(0), U"abc日本?def");
  EXPECT_TRUE(ActiveDocument()->IsModified());
  EXPECT_EQ(Journals().size(), 1u);
  EXPECT_EQ(MessagePane(), Sj("CP932 で表せない文字を ? に置き換えました (1 文字)"));
  ASSERT_TRUE(Command(ID_EDIT_UNDO));
  EXPECT_EQ(Text(), "abcdef\r\n");
}

TEST_F(InputMethodTest, AUtf8DocumentTakesWhatCp932LacksAsItsOwnCode) {
  ASSERT_TRUE(Start());
  SetUtf8File("ab");
  Select(1, 1);
  Compose("😀é");
  EXPECT_EQ(Shown(0), U"a😀éb");
  EXPECT_EQ(Characters(), "ab");
  Commit("😀é");
  EXPECT_EQ(Characters(), "a😀éb");
  EXPECT_EQ(Shown(0), U"a😀éb");
}

// The selection's text gives way to the composition on the screen, and to the commit in the text.
TEST_F(InputMethodTest, ASelectionIsShownReplacedAndTheCommitReplacesIt) {
  ASSERT_TRUE(Start());
  SetText("one two three");
  Select(4, 7);
  Compose("に");
  EXPECT_EQ(Shown(0), U"one に three");
  int start = 0;
  int end = 0;
  View_().GetSelection(start, end);
  EXPECT_EQ(end - start, 3);  // still selected in the text
  for (const Surface::GlyphRun& run : View_().LinePiece(0, 0, 1 << 30).runs) EXPECT_FALSE(run.selected);
  Commit("二");
  EXPECT_EQ(Text(), Sj("one 二 three"));
}

// Wrapped lines take the composition as they would take the typed text: the rest of the line
// moves on to the next, a line more where it no longer fits.
TEST_F(InputMethodTest, WrappedLinesWrapWithTheComposition) {
  ASSERT_TRUE(Start());
  const std::string line(static_cast<std::size_t>(Columns() - 4), 'a');
  SetText(line + " bb");
  ASSERT_TRUE(Wrap());
  Select(2, 2);
  ASSERT_EQ(View_().LineCount(), 1);
  Compose("にほんご");  // eight columns more: the a's after it go on to the next line
  EXPECT_EQ(View_().LineCount(), 2);
  EXPECT_EQ(Shown(0).substr(0, 6), U"aaにほんご");
  EXPECT_EQ(Shown(1).back(), U'b');
  EXPECT_EQ(Text(), line + " bb");
  Compose("");
  EXPECT_EQ(View_().LineCount(), 1);
}

// At the window's bottom and right edges the window scrolls past what the text alone allows,
// so that the candidates' place shows; given up, it is where it was.
TEST_F(InputMethodTest, TheCandidatesPlaceStaysInSightAtTheWindowsEdges) {
  ASSERT_TRUE(Start());
  std::string text;
  for (int i = 0; i < 3 * PageLines(); ++i) text += "line\r\n";
  const std::string last(static_cast<std::size_t>(Columns() - 2), 'x');
  SetText(text + last);
  ASSERT_TRUE(Wrap());
  Press(VK_END, false, true);
  const int first = View_().FirstVisibleLine();
  const int lastLine = View_().LineCount() - 1;
  ASSERT_EQ(lastLine, first + PageLines() - 1);  // the last line at the bottom
  Compose("にほんご", 4);
  const Surface::LinePoint at = View_().CandidatesAt();
  EXPECT_EQ(at.line, lastLine + 1);  // wrapped to a line of its own, below the text's last
  EXPECT_EQ(View_().FirstVisibleLine(), first + 1);
  EXPECT_GE(View_().GetScrollRanges().maxFirstLine, first + 1);
  Compose("");
  EXPECT_EQ(View_().FirstVisibleLine(), first);

  ASSERT_TRUE(Wrap());  // off: one long line
  SetText(std::string(static_cast<std::size_t>(Columns() - 1), 'y'));
  Press(VK_END);
  const int offset = View_().HorizontalOffset();
  Compose("にほんごにほんご", 8);
  const int width = Columns() * tk->charWidth;
  const Surface::LinePoint end = View_().CandidatesAt();
  EXPECT_GT(View_().HorizontalOffset(), offset);
  EXPECT_GE(end.x, View_().HorizontalOffset());
  EXPECT_LT(end.x, View_().HorizontalOffset() + width);
  EXPECT_GE(View_().GetScrollRanges().maxOffset, View_().HorizontalOffset());
}

// Mozc puts its candidates at the clause it converts, which the cursor need not mark.
TEST_F(InputMethodTest, TheCandidatesGoToTheFocusedClauseElseTheCursor) {
  ASSERT_TRUE(Start());
  SetText("ab");
  Select(1, 1);
  const int x = View_().XOfPosition(1);
  const int wide = 2 * tk->charWidth;
  Compose("日本語", 1);
  EXPECT_EQ(View_().CandidatesAt().x, x + wide);
  Compose("日本語", -1, {{0, 2, false}, {2, 3, true}});
  EXPECT_EQ(View_().CandidatesAt().x, x + 2 * wide);
  EXPECT_FALSE(View_().CaretAt());  // no cursor shown
  Compose("日本語", -1);
  EXPECT_EQ(View_().CandidatesAt().x, x + 3 * wide);  // none: at its end
  // The clauses come back with the composition's glyphs.
  Compose("日本語", 3, {{0, 2, false}, {2, 3, true}});
  std::vector<int> clauses;
  for (const Surface::GlyphRun& run : View_().LinePiece(0, 0, 1 << 30).runs) {
    clauses.push_back(run.composing ? run.clause : -9);
  }
  EXPECT_EQ(clauses, (std::vector<int>{-9, 0, 1, -9}));
}

// What an input method reads to take a word back: the caret's paragraph around the caret and
// the selection, never the whole of a long paragraph nor a count of the text from its start.
TEST_F(InputMethodTest, TheSurroundingTextIsTheCaretsParagraphAroundIt) {
  ASSERT_TRUE(Start());
  SetText(Sj("一行目\r\nその日本語の文\r\n三行目"));
  Select(12, 18);  // 日本語
  Surface::Surrounding around = View_().SurroundingText();
  EXPECT_EQ(around.utf8, "その日本語の文");
  EXPECT_EQ(around.anchor, 6);  // bytes of "その"
  EXPECT_EQ(around.cursor, 15);
  Select(18, 12);  // the caret at the start
  around = View_().SurroundingText();
  EXPECT_EQ(around.anchor, 15);
  EXPECT_EQ(around.cursor, 6);

  // A paragraph of 10 MB: a part of it around the caret.
  const std::string longParagraph = std::string(5 << 20, 'a') + Sj("日本") + std::string(5 << 20, 'b');
  SetText(longParagraph);
  const long middle = 5 << 20;
  Select(middle, middle + 4);
  around = View_().SurroundingText();
  EXPECT_LT(around.utf8.size(), 4096u);
  EXPECT_EQ(around.utf8.substr(static_cast<std::size_t>(around.anchor), 6), "日本");
  EXPECT_EQ(around.utf8.substr(0, 1), "a");
  EXPECT_EQ(around.utf8.back(), 'b');
  EXPECT_FALSE(View().GetRichEditCtrl().GetModel().Document().Utf16().Counting());
}

TEST_F(InputMethodTest, ACommitsReplacementRemovesTheSelectionThenTheTextItNames) {
  ASSERT_TRUE(Start());
  SetUtf8File("x😀abcdef");
  const long emoji = 1;
  // The selection "cd", then three units from four before where it was: "😀a", 😀 two units
  // as Qt counts it.
  Select(emoji + 4, emoji + 6);
  View_().RemoveAroundCaret16(-4, 3);
  tk->RunUntilIdle();
  EXPECT_EQ(Characters(), "xbef");
  EXPECT_EQ(Sel(), std::make_pair(1L, 1L));
  toolkit::sink::Text(View().m_hWnd, "Z");
  tk->RunUntilIdle();
  EXPECT_EQ(Characters(), "xZbef");
  ASSERT_TRUE(Command(ID_EDIT_UNDO));
  ASSERT_TRUE(Command(ID_EDIT_UNDO));
  EXPECT_EQ(Characters(), "x😀abcdef");  // the removals are one step
  // Forward from where the selection was, and nothing selected.
  Select(1, 1);
  View_().RemoveAroundCaret16(2, 1);
  tk->RunUntilIdle();
  EXPECT_EQ(Characters(), "x😀bcdef");
}

}  // namespace
}  // namespace zen::test
