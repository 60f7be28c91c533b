// The frame's bars on Qt: toolbar 128 with its buttons in resource order, separators, the
// bitmap's images and the tooltips from the string table, button states from command
// updating on idle, and the status bar's message pane showing a button's prompt while the
// pointer is over it, "ﾚﾃﾞｨ" otherwise.
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include "GuiFixture.h"
#include "framework/docview/ControlBar.h"
#include "framework/docview/MDIFrameWnd.h"
#include "res/Resource.h"

namespace zen::gui_test {
namespace {

// Builds a real MDI frame with a docked toolbar and a five-pane status bar, then checks the Qt
// widgets that stand for them. The fixture makes a new frame for each test, and the frame's own
// creation handler creates the bars. The tests mostly read the Qt side and act through simulated
// mouse input, a signal or the frame's calls. Work done on idle has to run before a result is
// read, hence the calls to Settle or WaitFor between action and check.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                ID_INDICATOR_SCRL};

// Creates its bars while its own window is being created: LoadFrame leads to OnCreate through the
// message map, and a -1 from there makes the creation fail. The map's single command entry also
// decides which toolbar button is enabled.
class BarFrame : public CMDIFrameWnd {
 public:
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;
  // Empty on purpose: command updating needs only the map entry to enable the button, and a click
  // on it must change nothing.
  void OnFileNew() {}
  int OnCreate(LPCREATESTRUCT cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    // The bar's window has to exist before the resource is loaded into it; the || stops at the
    // first step that fails.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
      return -1;
    }
    // The count must match the length of kIndicators, whose leading ID_SEPARATOR makes the message
    // pane.
    if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 5)) {
      return -1;
    }
    // Both the bar and the frame must allow docking before DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

class Bars : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    frame = new BarFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    // The cast gives null for any other kind of widget. A failed ASSERT here skips the test body,
    // but TearDown still runs.
    window = dynamic_cast<QMainWindow*>(Toolkit().widgetOf(frame->m_hWnd));
    ASSERT_NE(window, nullptr);
    // Borrowed pointers: both bars belong to the window and go with it.
    toolbar = window->findChild<QToolBar*>();
    status = window->findChild<QStatusBar*>();
    ASSERT_TRUE(toolbar && status);
    Settle();
  }
  void TearDown() override {
    if (IsWindow(frame->m_hWnd)) frame->DestroyWindow();  // the frame deletes itself
    GuiTest::TearDown();
  }
  // Relies on the message pane being the first label; with no labels it gives an empty string, so
  // a comparison fails instead of crashing.
  QString messagePane() const {
    const auto labels = status->findChildren<QLabel*>();
    return labels.isEmpty() ? QString() : labels.front()->text();
  }

  BarFrame* frame = nullptr;
  QMainWindow* window = nullptr;
  QToolBar* toolbar = nullptr;
  QStatusBar* status = nullptr;
};

TEST_F(Bars, ToolbarButtonsFollowTheResourceWithTooltipsFromTheStrings) {
  std::vector<UINT> ids;
  QStringList tips;
  for (QAction* a : toolbar->actions()) {
    // A separator is recorded as 0, which checks the grouping along with the order. Tips skip
    // separators, so the fifth tip belongs to 57607, the sixth entry in ids.
    ids.push_back(a->isSeparator() ? 0 : a->property("zenCommand").toUInt());
    if (!a->isSeparator()) tips << a->toolTip();
  }
  EXPECT_THAT(ids, ::testing::ElementsAre(57600, 57601, 57603, 32778, 0, 57607, 57609, 0, 57635, 57634, 57637, 57643,
                                          32771, 0, 32791, 32793, 0, 32779, 32790));
  EXPECT_EQ(tips.mid(0, 6), (QStringList{u"新規ﾌｧｲﾙ"_qs, u"開く"_qs, u"保存"_qs, u"すべて保存"_qs, u"印刷"_qs,
                                         u"印刷ﾌﾟﾚﾋﾞｭｰ"_qs}));
  EXPECT_EQ(tips.back(), u"Zendrileﾍﾙﾌﾟを表示する"_qs);
  for (QAction* a : toolbar->actions()) {
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
    }
  }
  EXPECT_EQ(toolbar->iconSize(), QSize(18, 15));
  EXPECT_TRUE(toolbar->isMovable());
  EXPECT_TRUE(toolbar->isFloatable());
  EXPECT_EQ(window->toolBarArea(toolbar), Qt::TopToolBarArea);
}

TEST_F(Bars, TheToolbarNeverTakesTheKeyboardFocusDockedOrFloating) {
  // A widget of the frame has the focus, as the document's text would.
  auto* text = new QLineEdit(window);
  text->show();
  window->activateWindow();
  text->setFocus();
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), text);
  EXPECT_EQ(toolbar->focusPolicy(), Qt::NoFocus);
  for (QAction* a : toolbar->actions()) {
    // A separator can have a widget too, so it is ruled out explicitly.
    if (QWidget* button = toolbar->widgetForAction(a); button && !a->isSeparator()) {
      EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << a->toolTip().toStdString();
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), text) << "clicks on its buttons leave the focus where it was";
  // Emitting the signal runs whatever is connected to it without a real drag; the bar itself stays
  // docked.
  emit toolbar->topLevelChanged(true);  // as when the user drags it off the frame
  EXPECT_TRUE(toolbar->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(toolbar->testAttribute(Qt::WA_ShowWithoutActivating));
  emit toolbar->topLevelChanged(false);
  EXPECT_FALSE(toolbar->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  delete text;
}

TEST_F(Bars, ButtonStatesComeFromCommandUpdatingOnIdle) {
  Settle();
  for (QAction* a : toolbar->actions()) {
    if (a->isSeparator()) continue;
    const UINT id = a->property("zenCommand").toUInt();
    // Only File New has a handler on this frame's route.
    EXPECT_EQ(a->isEnabled(), id == ID_FILE_NEW) << id;
  }
}

TEST_F(Bars, ThePromptShowsWhileThePointerIsOverAButton) {
  EXPECT_EQ(messagePane(), u"ﾚﾃﾞｨ"_qs);
  QAction* fileNew = toolbar->actions().front();
  QWidget* button = toolbar->widgetForAction(fileNew);
  ASSERT_NE(button, nullptr);
  QTest::mouseMove(button);
  Settle();
  // Polls, because the prompt may take more than one pass of the event loop to appear.
  EXPECT_TRUE(WaitFor([&] { return messagePane() == u"新規にﾌｧｲﾙを作成"_qs; })) << messagePane().toStdString();
  QTest::mouseMove(window->centralWidget(), window->centralWidget()->rect().center());
  EXPECT_TRUE(WaitFor([&] { return messagePane() == u"ﾚﾃﾞｨ"_qs; })) << messagePane().toStdString();
}

TEST_F(Bars, TheStatusBarHasTheIndicatorPanesBlankWhereLocksAreUnknown) {
  const auto labels = status->findChildren<QLabel*>();
  // Must stop the test on a mismatch, since the loop indexes labels up to 4.
  ASSERT_EQ(labels.size(), 5);
  // Starts at 1 because label 0 is the message pane, which does hold text.
  for (int i = 1; i < 5; ++i) {
    EXPECT_TRUE(labels[i]->text().isEmpty()) << i;  // the offscreen platform knows no lock state
    EXPECT_GT(labels[i]->minimumWidth(), 0);
  }
}

TEST_F(Bars, HidingTheToolbarFromTheFrameworkHidesTheQtBar) {
  // The second argument shows or hides the bar; the last, FALSE, asks for it without delay.
  frame->ShowControlBar(&frame->m_wndToolBar, FALSE, FALSE);
  Settle();
  EXPECT_FALSE(toolbar->isVisible());
  frame->ShowControlBar(&frame->m_wndToolBar, TRUE, FALSE);
  Settle();
  EXPECT_TRUE(toolbar->isVisible());
}

}  // namespace
}  // namespace zen::gui_test
