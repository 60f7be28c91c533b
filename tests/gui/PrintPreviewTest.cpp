// Print preview on Qt: the preview's pages take the place of the frame's central widget, are
// drawn white on grey with the text on them, and Esc gives the central widget back, shown,
// with the view's own face.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QTemporaryDir>
#include <cstring>

#include "GuiFixture.h"
#include "editor/ZendrileView.h"
#include "framework/base/CString.h"
#include "framework/docview/FrameWnd.h"
#include "framework/docview/PrintPreview.h"
#include "framework/window/Menu.h"
#include "framework/print/PrintSequence.h"
#include "res/Resource.h"
#include "state/ModuleDir.h"

namespace zen::gui_test {
namespace {

// Drives the preview the way a user does: the view gets the print preview command, then the
// preview widget gets an Esc key press, and the test checks the central widget, the view's face
// and the drawn pixels around both steps. The windows are real ones built in SetUp, where the A4
// printer setup is kept before any of them exists. TearDown forgets that setup and the module
// folder override again, since both live outside the fixture.
class PrintPreview : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    SetModuleDirOverride(CString(dir.path().toStdString()));
    zen::toolkit::PrinterSetup a4;
    a4.outputFile = CString::FromUtf8(dir.filePath(QStringLiteral("unused.pdf")).toStdString()).str();
    a4.paper = "A4";
    zen::print::KeepPrinter(a4);
    ASSERT_TRUE(frame.Create(nullptr, "Zendrile", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 660), &frame, AFX_IDW_PANE_FIRST));
    view.OnInitialUpdate();
    // Borrowed from the frame, so it is valid only while the frame's window exists. The cast
    // yields null if the toolkit backs the frame with another kind of widget, and SetUp stops
    // there.
    window = dynamic_cast<QMainWindow*>(Toolkit().widgetOf(frame.m_hWnd));
    ASSERT_NE(window, nullptr);
    window->show();
    Settle();
  }
  void TearDown() override {
    zen::print::ForgetPrinter();
    // The child goes before its parent. The handle checks let this run after a SetUp that stopped
    // before creating either window.
    if (view.GetSafeHwnd()) view.DestroyWindow();
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    SetModuleDirOverride(CString());
    GuiTest::TearDown();
  }

  QTemporaryDir dir;
  CFrameWnd frame;
  CZendrileView view;
  QMainWindow* window = nullptr;
};

TEST_F(PrintPreview, ThePagesStandInTheCentralWidgetsPlaceUntilEsc) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "preview line\r\n";
  view.SetWindowText(text.c_str());
  CHARFORMAT own;
  view.GetRichEditCtrl().GetDefaultCharFormat(own);
  // Narrows the mask to the face, so the other values read above are not set again.
  own.dwMask = CFM_FACE;
  std::strncpy(own.szFaceName, "DejaVu Serif", LF_FACESIZE - 1);
  view.GetRichEditCtrl().SetDefaultCharFormat(own);
  QWidget* editor = Toolkit().widgetOf(view.m_hWnd);
  ASSERT_EQ(window->centralWidget(), editor);

  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  Settle();
  QWidget* preview = window->centralWidget();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->objectName(), QStringLiteral("printPreview"));
  EXPECT_TRUE(preview->isVisible());
  EXPECT_FALSE(editor->isVisible());
  CHARFORMAT shown;
  view.GetRichEditCtrl().GetDefaultCharFormat(shown);
  EXPECT_EQ(std::string(shown.szFaceName), CString::FromUtf8("ＭＳ ゴシック").str());

  // White paper on the grey ground, with dark text on the paper.
  const QImage image = preview->grab().toImage();
  // Samples every second pixel in both directions, a quarter of the image. Grey and white must
  // match exactly; blended text edges of grey level 100 or more count as none of the three.
  int grey = 0;
  int white = 0;
  int dark = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == qRgb(128, 128, 128)) ++grey;
      else if (pixel == qRgb(255, 255, 255)) ++white;
      else if (qGray(pixel) < 100) ++dark;
    }
  }
  EXPECT_GT(grey, 0);
  EXPECT_GT(white, grey / 10);
  EXPECT_GT(dark, 0);

  // The key goes straight to the preview widget, so the result does not depend on which window has
  // the focus.
  QTest::keyClick(preview, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(window->centralWidget(), editor);
  EXPECT_TRUE(editor->isVisible());
  view.GetRichEditCtrl().GetDefaultCharFormat(shown);
  EXPECT_STREQ(shown.szFaceName, "DejaVu Serif");
}

// While the preview shows, Alt and a letter of its bar press that button even where a menu of
// the bar above has the same access key (前ﾍﾟｰｼﾞ(&V) and 表示(&V)); a greyed button takes its
// key all the same, and other keys still open their menus.
TEST_F(PrintPreview, TheBarsAccessKeysWinOverTheMenusWhileItShows) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_ZENDRITYPE));
  frame.SetMenu(&menu);
  std::string text;
  for (int i = 0; i < 200; ++i) text += "preview line\r\n";
  view.SetWindowText(text.c_str());
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  Settle();
  auto* source = dynamic_cast<CPreviewView*>(frame.GetPreviewWnd());
  ASSERT_NE(source, nullptr);
  QWidget* preview = window->centralWidget();
  ASSERT_EQ(preview->objectName(), QStringLiteral("printPreview"));
  preview->setFocus();
  const auto alt = [&](Qt::Key key) {
    QTest::keyClick(preview, key, Qt::AltModifier);
    Settle();
    QWidget* popup = QApplication::activePopupWidget();
    if (popup) popup->close();
    return popup == nullptr;
  };

  EXPECT_TRUE(alt(Qt::Key_V)) << "greyed on the first page: no menu opens";
  EXPECT_EQ(source->FirstPage(), 0);
  EXPECT_TRUE(alt(Qt::Key_N)) << "次ﾍﾟｰｼﾞ(&N)";
  EXPECT_EQ(source->FirstPage(), 1);
  EXPECT_TRUE(alt(Qt::Key_V)) << "前ﾍﾟｰｼﾞ(&V), not 表示(&V)";
  EXPECT_EQ(source->FirstPage(), 0);
  EXPECT_FALSE(alt(Qt::Key_F)) << "ﾌｧｲﾙ(&F) still opens";
  source->Close();
  Settle();
  frame.SetMenu(nullptr);
}

}  // namespace
}  // namespace zen::gui_test
