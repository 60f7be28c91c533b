// The editing view as a screen reader reads it through Qt's accessibility: an editable,
// multi-line text named after its document, its text in UTF-16 units as the screen shows it,
// display lines as lines, the caret and the selection as offsets after keys, every change told
// as it happens, and a screen reader's own edits made as the control's, undone by Ctrl+Z.
#include <QAccessible>
#include <QInputMethodEvent>
#include <QTest>

#include "AccessibleEvents.h"
#include "EditingWindow.h"
#include "GuiFixture.h"
#include "framework/base/CString.h"
#include "framework/docview/Document.h"
#include "framework/editmodel/EditModel.h"

namespace zen::gui_test {
namespace {

using Told = AccessibleEvents::Told;

// The control holds CP932 bytes while these sources are UTF-8, so text meant for the control or
// its document goes through here. Text expected back from the accessibility interface is a QString
// and does not.
std::string Cp932(const char* utf8) { return CString::FromUtf8(utf8).str(); }

// Each test brings the control to a known state with Show, acts by keys, by the model or by the
// accessible interface, and compares what that interface and the recorded events then say. Two
// countings meet here: the model counts CP932 bytes, the interface UTF-16 units, so あ is 2 in one
// and 1 in the other.
class AccessibleText : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(window.Open(600, 400));
    // The document is a member of this fixture, not made with new, so it must not delete itself
    // when its view goes.
    document.m_bAutoDelete = FALSE;
    document.SetTitle(Cp932("メモ.txt").c_str());
    document.AddView(&window.view);
    editor = window.editor;
    // The recorder only keeps events whose object is this editor, so it can be made only once the
    // window has one.
    events = std::make_unique<AccessibleEvents>(editor);
    editor->setFocus();
    Settle();
  }
  void TearDown() override {
    // The recorder holds a bare pointer to the editor and a handler installed in Qt, so it goes
    // before the window closes.
    events.reset();
    window.Close();
    GuiTest::TearDown();
  }

  // Qt owns the interface it returns here; a test must not delete it.
  QAccessibleInterface* Accessible() { return QAccessible::queryAccessibleInterface(editor); }
  QAccessibleTextInterface* Text() { return Accessible()->textInterface(); }
  // Offsets given to and by the model are bytes of the CP932 text.
  edit::EditModel& Model() { return window.view.GetRichEditCtrl().GetModel(); }
  // The control's text (CP932), the caret at its start, nothing told yet.
  void Show(const std::string& cp932) {
    window.view.SetWindowText(cp932.c_str());
    window.view.GetRichEditCtrl().SetSel(0, 0);
    Settle();
    // Loading the text and moving the caret raise events of their own. They are dropped here,
    // after Settle, or they would turn up in the test's first Take.
    events->Take();
  }
  void Keys(const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys) {
    for (const auto& [key, modifiers] : keys) QTest::keyClick(editor, key, modifiers);
    // Settling once after the whole run means the next Take holds the events of all these keys
    // together.
    Settle();
  }
  std::pair<int, int> Selection() {
    // The -1 values show a call that wrote nothing, since no real offset is negative.
    int start = -1;
    int end = -1;
    Text()->selection(0, &start, &end);
    return {start, end};
  }

  EditingWindow window;
  CDocument document;
  zen::qt::EditView* editor = nullptr;
  std::unique_ptr<AccessibleEvents> events;
};

TEST_F(AccessibleText, TheViewIsAnEditableMultiLineTextNamedAfterItsDocument) {
  QAccessibleInterface* accessible = Accessible();
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("メモ.txt"));
  EXPECT_TRUE(accessible->state().editable);
  EXPECT_TRUE(accessible->state().multiLine);
  EXPECT_TRUE(accessible->state().focused);
  EXPECT_NE(accessible->textInterface(), nullptr);
  EXPECT_NE(accessible->editableTextInterface(), nullptr);
  // Saved under another name: told with the next thing the window shows.
  document.SetTitle(Cp932("新しい名前.txt").c_str());
  Keys({{Qt::Key_X, Qt::NoModifier}});
  EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("新しい名前.txt"));
  const std::vector<Told> told = events->Take();
  // The key also inserts a letter and moves the caret, so the name change is looked for anywhere
  // among the events.
  EXPECT_NE(std::find_if(told.begin(), told.end(), [](const Told& t) { return t.type == QAccessible::NameChanged; }),
            told.end())
      << Describe(told);
}

// The line holding each offset, read off the expected text: up to and with its "\n".
std::pair<int, int> LineOf(const QString& text, int offset) {
  // An offset on a "\n" belongs to the line which that "\n" ends. In "abc\nあいう\n\nend" offset 3
  // gives (0, 4), and offset 8, the empty line, gives (8, 9). After a final "\n" the last offset
  // gives an empty line: in "一行\n" offset 3 gives (3, 3).
  int start = offset;
  while (start > 0 && text.at(start - 1) != u'\n') --start;
  int end = offset;
  while (end < text.size() && text.at(end) != u'\n') ++end;
  return {start, end < text.size() ? end + 1 : end};
}

TEST_F(AccessibleText, TheTextReadsAsTheScreenShowsItInUtf16Units) {
  // The literal with the odd bytes is cut into pieces because a hex escape takes every hex digit
  // after it: "\x80b" would be one escape. Its 9 bytes read as 8 units, since 85 40 together show
  // as a single U+FFFD.
  struct Case {
    const char* name;
    std::string cp932;
    QString expected;
  } cases[] = {
      {"letters, kana and line breaks", Cp932("abc\r\nあいう\r\n\r\nend"), QString::fromUtf8("abc\nあいう\n\nend")},
      {"trail bytes that are backslashes", Cp932("ソ表\\"), QString::fromUtf8("ソ表\\")},
      {"bytes that are no character, each a U+FFFD", "a\x80" "b\x85\x40" "c\xFD" "d\x81",
       QString::fromUtf8("a\uFFFDb\uFFFDc\uFFFDd\uFFFD")},
      {"a text ending in a line break", Cp932("一行\r\n"), QString::fromUtf8("一行\n")},
      {"no text", "", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.cp932);
    QAccessibleTextInterface* text = Text();
    const int count = static_cast<int>(c.expected.size());
    ASSERT_EQ(text->characterCount(), count);
    EXPECT_EQ(text->text(0, count), c.expected);
    // The offset after the last character is asked too, as the caret can stand there. It has a
    // line but no character, hence the check before CharBoundary. For the empty text this is the
    // one round made.
    for (int offset = 0; offset <= count; ++offset) {
      int start = -1;
      int end = -1;
      const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
      const auto [lineStart, lineEnd] = LineOf(c.expected, offset);
      EXPECT_EQ(std::make_pair(start, end), std::make_pair(lineStart, lineEnd)) << "at " << offset;
      EXPECT_EQ(line, c.expected.mid(lineStart, lineEnd - lineStart)) << "at " << offset;
      if (offset < count) {
        EXPECT_EQ(text->textAtOffset(offset, QAccessible::CharBoundary, &start, &end), c.expected.mid(offset, 1));
      }
    }
  }
}

TEST_F(AccessibleText, AWrappedLineIsReadOneLineOfTheScreenAtATime) {
  window.view.m_nWordWrap = CRichEditView::WrapToWindow;
  window.view.WrapChanged();
  std::string text;
  // With no line break in the text, every line end found below comes from wrapping.
  for (int i = 0; i < 120; ++i) text += Cp932("あ");
  Show(text);
  // At least three lines, so that one of them has a wrapped end on both sides.
  ASSERT_GT(Model().ShownLineCount(), 2);
  QAccessibleTextInterface* accessible = Text();
  int offset = 0;
  for (int line = 0; line < Model().ShownLineCount(); ++line) {
    int start = -1;
    int end = -1;
    const QString read = accessible->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    // ShownLineStart counts bytes and each あ has two, so a line starting at byte 60 starts at
    // offset 30. The last line has no successor and ends at 120.
    const int next = line + 1 < Model().ShownLineCount() ? Model().ShownLineStart(line + 1) / 2 : 120;
    EXPECT_EQ(start, offset);
    EXPECT_EQ(end, next);
    // A wrapped line ends without a "\n", so it reads as nothing but its kana.
    EXPECT_EQ(read, QString(next - offset, QChar(0x3042)));
    offset = next;
  }
  EXPECT_EQ(offset, 120);
}

TEST_F(AccessibleText, TheCaretAndTheSelectionAreOffsetsAfterKeys) {
  using K = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  struct Case {
    const char* name;
    K keys;
    int caret;
    std::pair<int, int> selection;  // (0, 0) for none
  } cases[] = {
      {"two kana to the right", {{Qt::Key_Right, none}, {Qt::Key_Right, none}}, 2, {0, 0}},
      {"to the end of the first line", {{Qt::Key_End, none}}, 3, {0, 0}},
      {"over the line break", {{Qt::Key_End, none}, {Qt::Key_Right, none}}, 4, {0, 0}},
      {"down a line", {{Qt::Key_Down, none}}, 4, {0, 0}},
      {"the second line selected", {{Qt::Key_Down, none}, {Qt::Key_End, Qt::ShiftModifier}}, 8, {4, 8}},
      {"to the text's end", {{Qt::Key_End, Qt::ControlModifier}}, 11, {0, 0}},
      {"all selected", {{Qt::Key_A, Qt::ControlModifier}}, 11, {0, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Showing the text again puts the caret back at 0, so no case depends on the one before. CR LF
    // counts as one unit: the lines start at offsets 0, 4 and 9, and the text ends at 11.
    Show(Cp932("あいう\r\nabcd\r\n漢字"));
    Keys(c.keys);
    EXPECT_EQ(Text()->cursorPosition(), c.caret);
    EXPECT_EQ(Text()->selectionCount(), c.selection.first != c.selection.second ? 1 : 0);
    if (c.selection.first != c.selection.second) {
      EXPECT_EQ(Selection(), c.selection);
    }
  }
}

TEST_F(AccessibleText, AScreenReaderIsToldWhatEachKeyChanged) {
  const auto inserted = [](int at, const char* text) { return Told{QAccessible::TextInserted, at, {}, QString::fromUtf8(text)}; };
  const auto removed = [](int at, const char* text) { return Told{QAccessible::TextRemoved, at, QString::fromUtf8(text), {}}; };
  const auto caret = [](int at) { return Told{QAccessible::TextCaretMoved, at, {}, {}}; };
  // Catch fills in a position only for text and caret events, so this one keeps -1.
  const Told selection{QAccessible::TextSelectionChanged, -1, {}, {}};
  Show(Cp932("あいう"));
  Keys({{Qt::Key_Right, Qt::NoModifier}});
  // The lists are compared whole and in order: a change of text comes before the caret's move, and
  // any extra event fails the test.
  EXPECT_EQ(events->Take(), std::vector<Told>{caret(1)});
  Keys({{Qt::Key_A, Qt::NoModifier}});
  EXPECT_EQ(events->Take(), (std::vector<Told>{inserted(1, "a"), caret(2)}));
  Keys({{Qt::Key_Backspace, Qt::NoModifier}});
  EXPECT_EQ(events->Take(), (std::vector<Told>{removed(1, "a"), caret(1)}));
  Keys({{Qt::Key_Delete, Qt::NoModifier}});
  // The caret is told again although Delete leaves it at 1.
  EXPECT_EQ(events->Take(), (std::vector<Told>{removed(1, "い"), caret(1)}));
  Keys({{Qt::Key_Return, Qt::NoModifier}});
  EXPECT_EQ(events->Take(), (std::vector<Told>{inserted(1, "\n"), caret(2)}));
  // Committed by an input method: told as it is inserted, in one piece or more.
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("漢字"));
  QApplication::sendEvent(editor, &commit);
  Settle();
  QString committed;
  std::vector<Told> told = events->Take();
  for (const Told& t : told) {
    // The text is now "あ\nう" with the caret at 2. A piece counts only if it starts where the last
    // one ended, so 漢 must come at 2 and 字 at 3.
    if (t.type == QAccessible::TextInserted && t.position == 2 + committed.size()) committed += t.inserted;
  }
  EXPECT_EQ(committed, QString::fromUtf8("漢字")) << Describe(told);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), caret(4));
  Keys({{Qt::Key_Left, Qt::ShiftModifier}});
  EXPECT_EQ(events->Take(), (std::vector<Told>{caret(3), selection}));
  // Typed over the selection.
  Keys({{Qt::Key_B, Qt::NoModifier}});
  // Replacing a selection is one TextUpdated with both texts, not a removal and an insertion.
  EXPECT_EQ(events->Take(), (std::vector<Told>{{QAccessible::TextUpdated, 3, QString::fromUtf8("字"), "b"}, caret(4), selection}));
  EXPECT_EQ(Text()->text(0, Text()->characterCount()), QString::fromUtf8("あ\n漢bう"));
}

TEST_F(AccessibleText, AChangeTooLongToTellIsNotToldAsText) {
  Show("abc");
  Model().ReplaceSel(std::string(70000, 'x'));
  Settle();
  const std::vector<Told> told = events->Take();
  // The inner parentheses keep the commas of Told's braces from splitting the macro's arguments.
  EXPECT_EQ(told, std::vector<Told>{(Told{QAccessible::TextCaretMoved, 70000, {}, {}})}) << Describe(told);
  EXPECT_EQ(Text()->characterCount(), 70003);
}

TEST_F(AccessibleText, EditsAskedByAScreenReaderAreTheControlsOwnAndCanBeUndone) {
  Show(Cp932("あいう"));
  QAccessibleEditableTextInterface* edit = Accessible()->editableTextInterface();
  // Nothing settles before the Take below, so its three events must be told during this call.
  edit->insertText(1, QString::fromUtf8("漢"));
  EXPECT_EQ(window.view.GetRichEditCtrl().GetModel().GetText(), Cp932("あ漢いう"));
  EXPECT_TRUE(Model().GetModify());
  // The caret goes where the text goes in, and after it.
  EXPECT_EQ(events->Take(), (std::vector<Told>{{QAccessible::TextCaretMoved, 1, {}, {}},
                                               {QAccessible::TextInserted, 1, {}, QString::fromUtf8("漢")},
                                               {QAccessible::TextCaretMoved, 2, {}, {}}}));
  // The end offset is not included: 2 to 4 is いう.
  edit->replaceText(2, 4, "xy");
  EXPECT_EQ(Model().GetText(), Cp932("あ漢xy"));
  edit->deleteText(0, 1);
  EXPECT_EQ(Model().GetText(), Cp932("漢xy"));
  // What a CP932 document cannot hold becomes "?", as when it is typed.
  edit->insertText(0, QString::fromUtf8("a😀"));
  EXPECT_EQ(Model().GetText(), Cp932("a?漢xy"));
  // Each edit is one step of undo: the first Ctrl+Z takes back both inserted characters, the
  // second the deletion.
  Keys({{Qt::Key_Z, Qt::ControlModifier}});
  EXPECT_EQ(Model().GetText(), Cp932("漢xy"));
  Keys({{Qt::Key_Z, Qt::ControlModifier}});
  EXPECT_EQ(Model().GetText(), Cp932("あ漢xy"));
  // The caret and the selection, set by offsets.
  Text()->setSelection(0, 1, 3);
  int start = -1;
  int end = -1;
  Model().GetSel(start, end);
  // In "あ漢xy" offsets 1 to 3 hold 漢x, which are bytes 2 to 5.
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(2, 5));
  Text()->setCursorPosition(4);
  // Offset 4 is the text's end: two characters of two bytes and two of one make 6.
  EXPECT_EQ(Model().GetCaret(), 6);
  EXPECT_EQ(Text()->selectionCount(), 0);
}

}  // namespace
}  // namespace zen::gui_test
