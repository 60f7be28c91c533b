// Document windows in the MDI area: the keys that switch windows (Ctrl+Tab, Ctrl+F6) reach
// the framework's window rather than QMdiArea's own switching; a maximized child fills the
// area, and the main window's caption stays the framework's.
// For QPixmapCache::totalUsed, which Qt declares only for tests.
#define Q_TEST_QPIXMAPCACHE

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTest>

#include "GuiFixture.h"
#include "Recorder.h"
#include "res/Resource.h"
#include "toolkit/qt/Peer.h"

namespace zen::gui_test {
namespace {

using ::testing::ElementsAre;

class Mdi : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, ZEN_WC_MAINFRAME, "Zendrile Version 1.77", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(client.CreateEx(0, ZEN_WC_MDICLIENT, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), &frame,
                                AFX_IDW_PANE_FIRST));
    for (int i = 0; i < 2; ++i) {
      const std::string title = "Zendri" + std::to_string(i + 1);
      ASSERT_TRUE(children[i].CreateEx(0, ZEN_WC_MDICHILD, title.c_str(),
                                       WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, CRect(0, 0, 400, 300),
                                       &client, 0));
      ASSERT_TRUE(views[i].CreateEx(0, ZEN_WC_EDITVIEW, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300),
                                    &children[i], AFX_IDW_PANE_FIRST));
    }
    window = dynamic_cast<QMainWindow*>(Toolkit().widgetOf(frame.m_hWnd));
    area = dynamic_cast<QMdiArea*>(Toolkit().widgetOf(client.m_hWnd));
    ASSERT_TRUE(window && area);
    window->show();
    Settle();
  }
  void TearDown() override {
    frame.DestroyWindow();
    GuiTest::TearDown();
  }

  CWnd frame;
  CWnd client;
  CWnd children[2];
  Recorder views[2];
  QMainWindow* window = nullptr;
  QMdiArea* area = nullptr;
};

TEST_F(Mdi, WindowSwitchingKeysReachTheFrameworkNotQMdiArea) {
  views[1].SetFocus();
  Settle();
  QMdiSubWindow* active = area->activeSubWindow();
  ASSERT_EQ(QApplication::focusWidget(), Toolkit().widgetOf(views[1].m_hWnd));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(area->activeSubWindow(), active);  // Qt switched nothing by itself
  EXPECT_EQ(area->subWindowList().size(), 2);  // nor closed anything
  EXPECT_THAT(views[1].log, ElementsAre("down 11 ctrl", "down 9 ctrl", "up 9 ctrl", "up 11", "down 11 ctrl",
                                        "down 75 ctrl", "up 75 ctrl", "up 11", "down 11 ctrl", "down 73 ctrl",
                                        "up 73 ctrl", "up 11"));
}

TEST_F(Mdi, TheSystemMenuIsTheOneTheFrameworkGives) {
  QMdiSubWindow* sub = dynamic_cast<QMdiSubWindow*>(Toolkit().widgetOf(children[1].m_hWnd));
  ASSERT_NE(sub, nullptr);
  zen::toolkit::MenuEntry menu;
  menu.flags = MF_POPUP;
  menu.items = {{SC_RESTORE, MF_STRING, CString::FromUtf8("元のサイズに戻す(&R)").str(), nullptr, {}},
                {0, MF_SEPARATOR, "", nullptr, {}},
                {SC_CLOSE, MF_STRING, CString::FromUtf8("閉じる(&C)\tCtrl+F4").str(), nullptr, {}}};
  Toolkit().peerOf(children[1].m_hWnd)->SetSystemMenu(menu);
  QStringList texts;
  for (QAction* action : sub->systemMenu()->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  EXPECT_EQ(texts, (QStringList{u"元のサイズに戻す(&R)"_qs, u"閉じる(&C)\tCtrl+F4"_qs})) << "none of Qt's own items";
  // Qt's move and size stay available to the framework's items.
  Toolkit().peerOf(children[1].m_hWnd)->BeginMoveOrSize(false);
  QTest::keyClick(sub, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(sub->isVisible());
}

TEST_F(Mdi, AMaximizedChildFillsTheAreaAndTheCaptionStays) {
  QMdiSubWindow* sub = dynamic_cast<QMdiSubWindow*>(Toolkit().widgetOf(children[1].m_hWnd));
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(sub->geometry(), area->viewport()->rect());
  EXPECT_EQ(window->windowTitle(), u"Zendrile Version 1.77"_qs);
  // The view inside it reports its text area to the framework.
  RECT rect;
  views[1].GetClientRect(&rect);
  // (the painted area: the widget less its scroll bar and its text margin).
  auto* view = static_cast<QAbstractScrollArea*>(Toolkit().widgetOf(views[1].m_hWnd));
  EXPECT_EQ(rect.right - rect.left, view->viewport()->width());
  EXPECT_LT(view->viewport()->width(), view->width() - view->verticalScrollBar()->width()) << "a margin beside the text";
  EXPECT_GT(view->viewport()->x(), 0);
  // Another child made active by the framework: still the framework's caption.
  Toolkit().peerOf(children[0].m_hWnd)->Activate();
  Settle();
  EXPECT_EQ(area->activeSubWindow(), Toolkit().widgetOf(children[0].m_hWnd));
  EXPECT_EQ(window->windowTitle(), u"Zendrile Version 1.77"_qs);
  frame.SetWindowText("Zendrile Version 1.77");
  Settle();
  EXPECT_EQ(window->windowTitle(), u"Zendrile Version 1.77"_qs);
}

// A document window with the program's icon in its title bar, as the document frames have.
class IconChild : public CWnd {
 public:
  void PreCreatePeer(zen::toolkit::PeerInit& init) override {
    CWnd::PreCreatePeer(init);
    init.icon = zen::res::FindIcon(IDR_MAINFRAME);
  }
};

TEST_F(Mdi, WindowsThatComeAndGoLeaveNothingBehindInThePixmapCache) {
  // A new document window, shown maximized and then normal with its view, then closed.
  const auto newAndClose = [&] {
    for (const DWORD state : {WS_MAXIMIZE, DWORD{0}}) {
      IconChild child;
      Recorder view;
      ASSERT_TRUE(child.CreateEx(0, ZEN_WC_MDICHILD, "Zendri3", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | state,
                                 CRect(0, 0, 400, 300), &client, 0));
      ASSERT_TRUE(view.CreateEx(0, ZEN_WC_EDITVIEW, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &child,
                                AFX_IDW_PANE_FIRST));
      Settle();
      child.DestroyWindow();
      Settle();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  for (int i = 0; i < 5; ++i) newAndClose();
  // The cache's size in its own units (about a megabyte each; each pixmap counts a kilobyte
  // at least): icons, title-bar buttons and scroll bars drawn anew for each window filled
  // one of them with every few hundred windows, until the cache's limit.
  const int used = QPixmapCache::totalUsed();
  for (int i = 0; i < 250; ++i) newAndClose();
  EXPECT_EQ(QPixmapCache::totalUsed(), used);
}

}  // namespace
}  // namespace zen::gui_test
