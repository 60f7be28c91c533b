// The menu bar built from the program's menu resource: Japanese texts with their access keys
// and accelerator texts, items greyed or checked by command updating when a menu opens, and
// a chosen item reaching the frame as its command.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "GuiFixture.h"
#include "framework/window/Menu.h"
#include "framework/window/Wnd.h"
#include "res/Resource.h"

namespace zen::gui_test {
namespace {

// Drives a real menu bar with mouse clicks and checks both what the user sees and what reaches the
// frame window. The fixture creates the window, loads the menu resource, attaches it and then
// finds the Qt main window behind the frame's handle; the tests look up actions in that window's
// bar by their text. The handlers of the frame keep their results in plain members, which the
// tests read or set directly. The menu can be attached only once the window exists, and teardown
// detaches it before the window is destroyed.
class Frame : public CWnd {
 public:
  // One entry per run of the command, so a test can tell a command that ran twice from one that
  // ran once.
  std::vector<UINT> ran;
  bool toolbarShown = true;
  void OnFileNew() { ran.push_back(ID_FILE_NEW); }
  void OnViewToolBar() { toolbarShown = !toolbarShown; }
  // The mark is worked out from toolbarShown at every update, so a test may change that field
  // without sending the command.
  void OnUpdateViewToolBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(toolbarShown ? 1 : 0); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Frame, CWnd)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewToolBar)
END_MESSAGE_MAP()

class MenuBar : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, ZEN_WC_MAINFRAME, "Zendrile Version 1.77", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(menu.LoadMenu(IDR_ZENDRITYPE));
    ASSERT_TRUE(frame.SetMenu(&menu));
    // The cast gives null when the widget behind the handle is not a QMainWindow; the assertion
    // below then ends the setup, and the test body is not run with a null window.
    window = dynamic_cast<QMainWindow*>(Toolkit().widgetOf(frame.m_hWnd));
    ASSERT_NE(window, nullptr);
    window->show();
    Settle();
  }
  void TearDown() override {
    frame.SetMenu(nullptr);
    frame.DestroyWindow();
    GuiTest::TearDown();
  }
  // The whole text must match, ampersand included; null when no title does.
  QAction* title(const QString& text) {
    for (QAction* a : window->menuBar()->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }
  // Opens a menu of the bar with the mouse, as a user does.
  QMenu* open(const QString& text) {
    QAction* action = title(text);
    if (!action) return nullptr;
    // actionGeometry is in the bar's own coordinates, the same ones mouseClick expects, so no
    // mapping is needed.
    QTest::mouseClick(window->menuBar(), Qt::LeftButton, {}, window->menuBar()->actionGeometry(action).center());
    WaitFor([&] { return action->menu()->isVisible(); });
    return action->menu();
  }
  // An item's text holds its accelerator after a tab, as in "新規作成(&N)\tCtrl+N", so a search
  // without that part finds nothing.
  QAction* item(QMenu* m, const QString& text) {
    for (QAction* a : m->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }

  Frame frame;
  CMenu menu;
  QMainWindow* window = nullptr;
};

TEST_F(MenuBar, ShowsTheResourceTitlesInOrderWithAccessKeys) {
  QStringList titles;
  for (QAction* a : window->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{u"ﾌｧｲﾙ(&F)"_qs, u"編集(&E)"_qs, u"表示(&V)"_qs, u"ｳｨﾝﾄﾞｳ(&W)"_qs, u"ﾍﾙﾌﾟ(&H)"_qs}));
  // The letter after the ampersand becomes the access key: "ﾌｧｲﾙ(&F)" gives Alt+F.
  EXPECT_EQ(QKeySequence::mnemonic(titles[0]), QKeySequence(Qt::ALT | Qt::Key_F));
  EXPECT_EQ(QKeySequence::mnemonic(titles[1]), QKeySequence(Qt::ALT | Qt::Key_E));
}

TEST_F(MenuBar, AnOpenedMenuShowsItemsWithAcceleratorTextsAndUpdatedStates) {
  QMenu* file = open(u"ﾌｧｲﾙ(&F)"_qs);
  ASSERT_NE(file, nullptr);
  struct Case {
    QString text;
    bool enabled;
    const char* why;
  } cases[] = {
      {u"新規作成(&N)\tCtrl+N"_qs, true, "the frame handles it"},
      {u"開く(&O)...\tCtrl+O"_qs, false, "nobody handles it here"},
      {u"最近使ったﾌｧｲﾙ"_qs, false, "grey in the resource and unhandled"},
      {u"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"_qs, false, "nobody handles it here"},
      {u"文字コードを指定して開き直す(&E)..."_qs, false, "nobody handles it here"},
  };
  for (const Case& c : cases) {
    QAction* a = item(file, c.text);
    ASSERT_NE(a, nullptr) << c.text.toStdString();
    EXPECT_EQ(a->isEnabled(), c.enabled) << c.why;
  }
  int separators = 0;
  for (QAction* a : file->actions()) separators += a->isSeparator() ? 1 : 0;
  EXPECT_EQ(separators, 5);  // the last before the program's own item
  file->hide();
}

TEST_F(MenuBar, CheckMarksFollowTheUpdateHandlerEachTimeTheMenuOpens) {
  QMenu* view = open(u"表示(&V)"_qs);
  ASSERT_NE(view, nullptr);
  QAction* toolbar = item(view, u"ﾂｰﾙ ﾊﾞｰ(&T)"_qs);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(toolbar->isChecked());
  view->hide();
  // Changed behind the menu's back: only another run of the update handler, at the next opening,
  // can clear the mark.
  frame.toolbarShown = false;
  view = open(u"表示(&V)"_qs);
  toolbar = item(view, u"ﾂｰﾙ ﾊﾞｰ(&T)"_qs);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_FALSE(toolbar->isChecked());
  view->hide();
}

TEST_F(MenuBar, AChosenItemRunsItsCommandInTheFrame) {
  QMenu* file = open(u"ﾌｧｲﾙ(&F)"_qs);
  ASSERT_NE(file, nullptr);
  QAction* fileNew = item(file, u"新規作成(&N)\tCtrl+N"_qs);
  ASSERT_NE(fileNew, nullptr);
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(fileNew).center());
  EXPECT_TRUE(WaitFor([&] { return !frame.ran.empty(); }));
  // The wait ends at the first entry; this also demands that it is the only one.
  EXPECT_THAT(frame.ran, ::testing::ElementsAre(ID_FILE_NEW));
  EXPECT_FALSE(file->isVisible());
}

TEST_F(MenuBar, ADisabledItemDoesNothingWhenClicked) {
  QMenu* file = open(u"ﾌｧｲﾙ(&F)"_qs);
  ASSERT_NE(file, nullptr);
  // From here on the name open means this action and hides the fixture's method, so the menu has
  // to be opened before.
  QAction* open = item(file, u"開く(&O)...\tCtrl+O"_qs);
  ASSERT_NE(open, nullptr);
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(open).center());
  Settle();
  EXPECT_TRUE(frame.ran.empty());
  file->hide();
}

TEST_F(MenuBar, RemovingTheMenuClearsTheBar) {
  frame.SetMenu(nullptr);
  Settle();
  EXPECT_TRUE(window->menuBar()->actions().isEmpty());
  EXPECT_FALSE(window->menuBar()->isVisible());
}

}  // namespace
}  // namespace zen::gui_test
