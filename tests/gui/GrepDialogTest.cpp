// The Grep dialog on screen: a non-modal Qt dialog above the main window, laid out from its
// template with its texts, boxes and disabled action buttons, the find edit focused; typing
// and clicking there reach the framework's dialog, which mirrors the texts and enables the
// buttons; Esc closes it.
#include <QCheckBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "GuiFixture.h"
#include "framework/encoding/ProgramText.h"
#include "grep/GrepDlg.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::gui_test {
namespace {

// Each test makes a fresh main frame, opens the dialog over it and checks two sides of the same
// state: the Qt widgets and the g_ globals. Input goes in as Qt events, and Settle or WaitFor runs
// before the results are read. Open stores the dialog's window handle, and Control turns a
// resource id into the Qt widget through that handle, so Open has to succeed before Control is
// used. The globals outlive a test, which is why SetUp resets them.
class GrepDialogOnScreen : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, ZEN_WC_MAINFRAME, "Zendrile Version 1.77", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 800, 600), nullptr, 0));
    window = dynamic_cast<QMainWindow*>(Toolkit().widgetOf(frame.m_hWnd));
    ASSERT_NE(window, nullptr);
    window->show();
    Settle();
    // Reset before any dialog opens: text left by an earlier test would change which buttons start
    // enabled and what the edits hold.
    g_strFind.Empty();
    g_strReplace.Empty();
    g_nAllFiles = 1;
    g_nMatchCase = 0;
  }
  void TearDown() override {
    // The frame goes while the toolkit is still up; the base TearDown comes last.
    frame.DestroyWindow();
    GuiTest::TearDown();
  }
  QDialog* Open() {
    CGrepDlg* dlg = CGrepDlg::Open(&frame);
    if (!dlg) return nullptr;
    // The handle is kept rather than the dialog pointer, so a test can still ask IsWindow about it
    // after the dialog has closed.
    hwnd = dlg->m_hWnd;
    Settle();
    return dynamic_cast<QDialog*>(Toolkit().widgetOf(hwnd));
  }
  // Opens a dialog and finds its two edits.
  bool OpenWithEdits() {
    // The two edit pointers are good only while this dialog lives; after it closes they must not
    // be used.
    if (!Open()) return false;
    find = Control<QLineEdit>(IDC_FIND_TEXT);
    replace = Control<QLineEdit>(IDC_REPLACE_TEXT);
    return find && replace;
  }
  template <class W>
  W* Control(int id) const {
    // Goes from id to framework control to handle to Qt widget. A missing control and a widget of
    // another class both give null, so callers check the result before using it.
    CWnd* item = CWnd::FromHandle(hwnd)->GetDlgItem(id);
    return item ? dynamic_cast<W*>(Toolkit().widgetOf(item->m_hWnd)) : nullptr;
  }

  CWnd frame;
  QMainWindow* window = nullptr;
  HWND hwnd = nullptr;
  QLineEdit* find = nullptr;
  QLineEdit* replace = nullptr;
};

TEST_F(GrepDialogOnScreen, ANonModalDialogAboveTheMainWindowLaidOutFromItsTemplate) {
  g_strFind = "";
  g_nAllFiles = 1;
  g_nMatchCase = 0;
  QDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // A picture is saved only when ZEN_GUI_SHOTS names a directory; the checks do not depend on it.
  if (const QString dir = qEnvironmentVariable("ZEN_GUI_SHOTS"); !dir.isEmpty()) {
    dialog->grab().save(dir + u"/grep-dialog.png"_qs);
  }
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->parentWidget(), window) << "a transient of the main window: kept above it";
  EXPECT_EQ(dialog->windowTitle(), u"置換 ( GREP機能 )"_qs);
  EXPECT_TRUE(window->isEnabled()) << "the editor stays usable beside it";

  QStringList labels;
  for (auto* label : dialog->findChildren<QLabel*>()) {
    labels << label->text();
    // A label too narrow for its text would still pass the comparison of texts below, so the width
    // is measured in the label's own font.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
  }
  // Sorted so that the order of the child widgets does not matter: 検 (U+691C) comes before 置
  // (U+7F6E).
  labels.sort();
  EXPECT_EQ(labels, (QStringList{u"検索する文字列(N):"_qs, u"置換後の文字列(P):"_qs}));

  struct Button {
    int id;
    QString text;
    bool enabled;
  };
  // With an empty find text the three search actions are disabled, while the other two buttons
  // stay usable. The & that marks a shortcut letter is part of a Qt button's text.
  for (const Button& b : {Button{IDC_FIND_NEXT, u"次を検索(&F)"_qs, false},
                          Button{IDC_REPLACE_NEXT, u"置換して次に(&R)"_qs, false},
                          Button{IDC_REPLACE_ALL, u"全て置換(&A)"_qs, false}, Button{IDC_NEXT_WINDOW, u"次のｳｲﾝﾄﾞｳ"_qs, true},
                          Button{IDCANCEL, u"キャンセル"_qs, true}}) {
    auto* button = Control<QPushButton>(b.id);
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(button->text(), b.text);
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.text.toStdString();
    EXPECT_TRUE(dialog->rect().contains(button->geometry())) << b.text.toStdString();
  }
  EXPECT_TRUE(Control<QPushButton>(IDC_FIND_NEXT)->isDefault());
  // The buttons form one column on the right, find next at the top, cancel at the bottom.
  EXPECT_LT(Control<QPushButton>(IDC_FIND_NEXT)->y(), Control<QPushButton>(IDC_REPLACE_NEXT)->y());
  EXPECT_LT(Control<QPushButton>(IDC_NEXT_WINDOW)->y(), Control<QPushButton>(IDCANCEL)->y());
  EXPECT_GT(Control<QPushButton>(IDCANCEL)->x(), Control<QLineEdit>(IDC_FIND_TEXT)->geometry().right());

  auto* allFiles = Control<QCheckBox>(IDC_ALL_FILES);
  auto* matchCase = Control<QCheckBox>(IDC_MATCH_CASE);
  ASSERT_TRUE(allFiles && matchCase);
  EXPECT_EQ(allFiles->text(), u"開いている全てのファイルを対象とする"_qs);
  EXPECT_EQ(matchCase->text(), u"大文字と小文字を区別する"_qs);
  EXPECT_TRUE(allFiles->isChecked());
  EXPECT_FALSE(matchCase->isChecked());

  // Focus may arrive some events after the window is shown, so this waits instead of checking
  // once.
  EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == Control<QLineEdit>(IDC_FIND_TEXT); }))
      << "the find edit has the focus when the dialog opens";
}

TEST_F(GrepDialogOnScreen, AltPTakesTheTypingToTheReplaceEditAndAltNBack) {
  ASSERT_TRUE(OpenWithEdits());
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == find; }));
  QTest::keyClick(find, Qt::Key_P, Qt::AltModifier);
  // keyClicks delivers to the widget it is given, focused or not, so this wait is what proves that
  // Alt+P moved the focus.
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == replace; }));
  QTest::keyClicks(replace, u"dog"_qs);
  Settle();
  EXPECT_EQ(replace->text(), u"dog"_qs);
  EXPECT_EQ(g_strReplace.str(), "dog");
  // Still empty: neither the P of the shortcut nor the later typing ended up here.
  EXPECT_EQ(find->text(), u""_qs);
  QTest::keyClick(replace, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == find; }));
}

TEST_F(GrepDialogOnScreen, TypingAndClickingThereReachTheSearchState) {
  ASSERT_TRUE(OpenWithEdits());
  QTest::keyClicks(find, u"abc"_qs);
  Settle();
  EXPECT_EQ(g_strFind.str(), "abc");
  EXPECT_TRUE(Control<QPushButton>(IDC_FIND_NEXT)->isEnabled());
  // The find text alone enables it; the replace text is still empty at this point.
  EXPECT_TRUE(Control<QPushButton>(IDC_REPLACE_ALL)->isEnabled());
  // Japanese comes through the input method.
  replace->setFocus();
  // A commit string arrives without key events, so this takes another path into the edit than
  // keyClicks does.
  QInputMethodEvent commit;
  commit.setCommitString(u"置換"_qs);
  QApplication::sendEvent(replace, &commit);
  Settle();
  // The global holds the framework's encoding, not UTF-8, so the expected text is converted first.
  EXPECT_EQ(g_strReplace.str(), CString::FromUtf8("置換").str());

  QTest::mouseClick(Control<QCheckBox>(IDC_MATCH_CASE), Qt::LeftButton);
  Settle();
  EXPECT_EQ(g_nMatchCase, 1);
  EXPECT_TRUE(Control<QCheckBox>(IDC_MATCH_CASE)->isChecked());

  QTest::keyClick(find, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(::IsWindow(hwnd));
}

// A UTF-8 document may hold any character, so the edits take every one: nothing is refused,
// and the search state holds the characters (the program's text), whatever CP932 lacks.
TEST_F(GrepDialogOnScreen, TheEditsTakeCharactersCp932Lacks) {
  // Taken before any input, so the comparison at the end counts only beeps made by this test.
  const int beeps = Toolkit().beepCount();
  ASSERT_TRUE(OpenWithEdits());
  find->setFocus();
  QInputMethodEvent commit;
  commit.setCommitString(u"😀é"_qs);
  QApplication::sendEvent(find, &commit);
  replace->setFocus();
  // Key code 0 with a text: the character comes from the text alone, as for a key that has no code
  // of its own.
  QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, u"〜"_qs);
  QApplication::sendEvent(replace, &key);
  Settle();
  EXPECT_EQ(find->text(), u"😀é"_qs);
  EXPECT_EQ(replace->text(), u"〜"_qs);
  // Converted back to UTF-8 to compare characters, whatever codes the program's text uses for
  // them.
  EXPECT_EQ(encoding::ProgramTextToUtf8(g_strFind.view()), "😀é");
  EXPECT_EQ(encoding::ProgramTextToUtf8(g_strReplace.view()), "〜");
  EXPECT_TRUE(Control<QPushButton>(IDC_FIND_NEXT)->isEnabled());
  EXPECT_EQ(Toolkit().beepCount(), beeps);

  // The framework's text back in the edit: shown as its characters, selected whole.
  CWnd* findEdit = CWnd::FromHandle(hwnd)->GetDlgItem(IDC_FIND_TEXT);
  findEdit->SetWindowText(CString(encoding::ProgramTextFromUtf8("🎉 and 日本")).c_str());
  // 0 to -1 is the edit control's way to select everything.
  findEdit->SendMessage(EM_SETSEL, 0, -1);
  Settle();
  EXPECT_EQ(find->text(), u"🎉 and 日本"_qs);
  EXPECT_EQ(find->selectedText(), u"🎉 and 日本"_qs);
  // The end is counted in the CString's own units, while Qt holds 🎉 as two UTF-16 units. The
  // selection has to be translated between the two to cover exactly that one character.
  findEdit->SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(CString(encoding::ProgramTextFromUtf8("🎉")).GetLength()));
  EXPECT_EQ(find->selectedText(), u"🎉"_qs);
}

}  // namespace
}  // namespace zen::gui_test
