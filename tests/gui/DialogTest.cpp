// A dialog template on screen: the about box laid out from dialog units in its own font with
// nothing clipped, its icon and default button, Enter, Esc and Tab handled the framework's
// way, and each edit named after its label for assistive technology.
#include <optional>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GuiFixture.h"
#include "framework/dialogs/Dialog.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "res/Resource.h"

namespace zen::gui_test {
namespace {

// Runs check on the dialog window once it is up, then presses key in it.
void WhenShown(std::function<void(QWidget*)> check, Qt::Key key) {
  QTimer::singleShot(50, [check = std::move(check), key] {
    QWidget* dialog = QApplication::activeWindow();
    if (!dialog) dialog = QApplication::topLevelWidgets().isEmpty() ? nullptr : QApplication::topLevelWidgets().back();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->inherits("QDialog")) dialog = w;
    }
    if (!dialog) return;
    check(dialog);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(target, key);
  });
}

using DialogTest = GuiTest;

TEST_F(DialogTest, TheAboutBoxShowsItsTemplateAndEnterPressesOk) {
  QString caption;
  QStringList labels;
  bool clipped = false;
  bool iconShown = false;
  QString defaultButton;
  WhenShown(
      [&](QWidget* dialog) {
        caption = dialog->windowTitle();
        if (const QString dir = qEnvironmentVariable("ZEN_GUI_SHOTS"); !dir.isEmpty()) {
          dialog->grab().save(dir + u"/about-box.png"_qs);
        }
        for (auto* label : dialog->findChildren<QLabel*>()) {
          // Each control lies inside the dialog's client area, as a part of it.
          if (label->isWindow() || !dialog->rect().contains(label->geometry())) clipped = true;
          if (!label->pixmap().isNull()) {
            iconShown = label->pixmap().width() == 32;
            continue;
          }
          labels << label->text();
          // One line of text must fit its field, as laid out from dialog units.
          if (!label->text().contains(QLatin1Char('\n')) &&
              label->fontMetrics().horizontalAdvance(label->text()) > label->width()) {
            clipped = true;
          }
        }
        for (auto* button : dialog->findChildren<QPushButton*>()) {
          if (button->isDefault()) defaultButton = button->text();
        }
      },
      Qt::Key_Return);
  CDialog about(IDD_ABOUTBOX);
  EXPECT_EQ(about.DoModal(), IDOK);
  EXPECT_EQ(caption, u"Zendrileのﾊﾞｰｼﾞｮﾝ情報"_qs);
  EXPECT_TRUE(labels.contains(u"Zendrile Version 1.77"_qs)) << labels.join(u'|').toStdString();
  EXPECT_FALSE(clipped) << labels.join(u'|').toStdString();
  EXPECT_TRUE(iconShown);
  EXPECT_EQ(defaultButton, u"OK"_qs);
}

// The replace dialog as the find command opens it with remembered text.
class RememberingReplaceDialog : public CDialog {
 public:
  RememberingReplaceDialog() : CDialog(AFX_IDD_REPLACE) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(AFX_IDC_FIND_WHAT, CString::FromUtf8("前回の文字列"));
    return TRUE;
  }
};

TEST_F(DialogTest, TheReplaceDialogSelectsTheRememberedTextAndItsButtonsShowTheirWholeTexts) {
  QString selected;
  QStringList clipped;
  WhenShown(
      [&](QWidget* dialog) {
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) selected = edit->selectedText();
        for (auto* button : dialog->findChildren<QPushButton*>()) {
          QString text = button->text();
          text.remove(QLatin1Char('&'));
          // The text and the button's own margins (as its size hint asks for them).
          const int margins = button->sizeHint().width() - button->fontMetrics().horizontalAdvance(button->text());
          if (button->fontMetrics().horizontalAdvance(text) + std::max(margins, 6) > button->width()) clipped << text;
        }
      },
      Qt::Key_Escape);
  RememberingReplaceDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(selected, u"前回の文字列"_qs) << "typing replaces the remembered text";
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'|').toStdString();
}

// A modeless replace dialog that notes how many idle passes had run when its replace-all
// button was clicked.
class ReplaceAllNoting : public CDialog {
 public:
  ReplaceAllNoting() : CDialog(AFX_IDD_REPLACE) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == AFX_IDC_REPLACE_ALL && HIWORD(wParam) == BN_CLICKED) passesAtClick = Toolkit().runLoop().idlePasses();
    return CDialog::OnCommand(wParam, lParam);
  }
  std::optional<int> passesAtClick;
};

TEST_F(DialogTest, AButtonPressedByItsAccessKeyIsFollowedByAnIdlePass) {
  ReplaceAllNoting dialog;
  ASSERT_TRUE(dialog.Create(AFX_IDD_REPLACE));
  dialog.GetDlgItem(AFX_IDC_REPLACE_ALL)->EnableWindow(TRUE);
  dialog.ShowWindow(SW_SHOW);
  QWidget* window = Toolkit().widgetOf(dialog.m_hWnd);
  window->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
  QWidget* edit = Toolkit().widgetOf(dialog.GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd);
  QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
  // Then the loop is left to itself, as while the user waits: it runs the idle pass only
  // when one is due (the timer wakes it without being input).
  QElapsedTimer waited;
  waited.start();
  QTimer tick;
  tick.start(10);
  Toolkit().Loop().RunUntil([&] { return waited.elapsed() > 600; });
  ASSERT_TRUE(dialog.passesAtClick.has_value()) << "Alt+A clicked the button";
  EXPECT_GT(Toolkit().runLoop().idlePasses(), *dialog.passesAtClick);
  dialog.DestroyWindow();
}

// What a screen reader asks of an edit: its name, and the label that labels it (which in turn
// names the edit as the one it labels).
TEST_F(DialogTest, EachEditIsNamedAfterTheLabelOnItsRow) {
  struct Case {
    UINT dialog;
    int field;
    QString label;  // as the label shows it
    QString name;
  };
  const QString find = u"検索する文字列"_qs;
  const QString replace = u"置換後の文字列"_qs;
  for (const Case& c : {Case{IDD_GREP, IDC_FIND_TEXT, find + u"(N):"_qs, find},
                        Case{IDD_GREP, IDC_REPLACE_TEXT, replace + u"(P):"_qs, replace},
                        Case{AFX_IDD_FIND, AFX_IDC_FIND_WHAT, find + u"(N):"_qs, find},
                        Case{AFX_IDD_REPLACE, AFX_IDC_FIND_WHAT, find + u"(N):"_qs, find},
                        Case{AFX_IDD_REPLACE, AFX_IDC_REPLACE_WITH, replace + u"(P):"_qs, replace}}) {
    SCOPED_TRACE(c.name.toStdString() + " in dialog " + std::to_string(c.dialog));
    CDialog dialog(c.dialog);
    ASSERT_TRUE(dialog.Create());
    QWidget* edit = Toolkit().widgetOf(dialog.GetDlgItem(c.field)->m_hWnd);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), c.name);
    const auto labels = field->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    auto* label = qobject_cast<QLabel*>(labels.front().first->object());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.label);
    const auto labelled = labels.front().first->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), edit);
    dialog.DestroyWindow();
  }
}

TEST_F(DialogTest, EscapeCancelsTheDialog) {
  WhenShown([](QWidget*) {}, Qt::Key_Escape);
  CDialog about(IDD_ABOUTBOX);
  EXPECT_EQ(about.DoModal(), IDCANCEL);
}

// Every kind of dialog asks for a title bar with its caption and the close button only: the
// common dialogs and message boxes always, a template dialog as its style (a system menu,
// no minimize or maximize box) names.
TEST_F(DialogTest, DialogTitleBarsCarryOnlyTheCloseButton) {
  struct Case {
    const char* kind;
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"message box", [] { Toolkit().Dialogs().MessageBox(nullptr, "text", "caption", MB_YESNOCANCEL); }},
      {"error box", [] { Toolkit().Dialogs().MessageBox(nullptr, "text", "caption", MB_OK | MB_ICONHAND); }},
      {"colour", [] {
         zen::toolkit::ColorDialogRequest request;
         request.flags = CC_PREVENTFULLOPEN;
         Toolkit().Dialogs().ColorDialog(request);
       }},
      {"font", [] {
         zen::toolkit::FontDialogRequest request;
         request.pointTenths = 120;
         Toolkit().Dialogs().FontDialog(request);
       }},
      {"file", [] {
         zen::toolkit::FileDialogRequest request;
         request.open = true;
         Toolkit().Dialogs().FileDialog(request);
       }},
      {"list", [] {
         zen::toolkit::ListDialogRequest request;
         request.items = {"a", "b"};
         Toolkit().Dialogs().ListDialog(request);
       }},
      {"template", [] { CDialog(IDD_ABOUTBOX).DoModal(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::optional<Qt::WindowFlags> flags;
    WhenShown([&](QWidget* dialog) { flags = dialog->windowFlags(); }, Qt::Key_Escape);
    c.open();
    ASSERT_TRUE(flags.has_value());
    EXPECT_EQ(*flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags->testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags->testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags->testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags->testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags->testFlag(Qt::WindowMaximizeButtonHint));
  }
}

}  // namespace
}  // namespace zen::gui_test
