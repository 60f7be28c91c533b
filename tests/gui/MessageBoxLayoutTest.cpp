// Message boxes on Qt as the user reads them: the whole title has room in a title bar, each
// line the program wrote stays one line while the screen holds it, a line too long for the
// screen breaks after a comma or a full stop, and the box stands in the middle of its owner's
// window, or of the work area while the owner is not shown yet. Qt's own boxes (the file
// dialog's overwrite question) get the same room.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "GuiFixture.h"
#include "framework/base/CString.h"
#include "framework/docview/FrameWnd.h"
#include "toolkit/qt/MessageBoxLayout.h"

namespace zen::gui_test {
namespace {

std::string Cp932(const QString& text) { return CString::FromUtf8(text.toStdString()).str(); }

// What a shown box looks like.
struct Shown {
  QRect frame;
  QString title;
  QString text;
  int textHeight = 0;       // the label's height at its width
  int unwrappedHeight = 0;  // the height of its lines unwrapped
  int widestLine = 0;
  QFont font;
};

Shown Capture(QMessageBox& box) {
  Shown shown;
  shown.frame = box.frameGeometry();
  shown.title = box.windowTitle();
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    shown.text = label->text();
    shown.font = label->font();
    shown.textHeight = label->wordWrap() ? label->heightForWidth(label->contentsRect().width()) : label->sizeHint().height();
    const QFontMetrics metrics(label->font());
    shown.unwrappedHeight = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, shown.text).height();
    for (const QString& line : shown.text.split(QLatin1Char('\n'))) {
      shown.widestLine = std::max(shown.widestLine, metrics.horizontalAdvance(line));
    }
  }
  return shown;
}

// Shows the program's box and reads it once it is up.
Shown ShowBox(const QString& text, const QString& caption, HWND owner = nullptr, UINT type = MB_YESNO | MB_ICONEXCLAMATION) {
  Shown shown;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = Capture(*box);
    box->accept();
  });
  Toolkit().Dialogs().MessageBox(owner, Cp932(text), Cp932(caption), type);
  return shown;
}

// The title set as title bars set theirs: bold, at the dialog's size.
int BoldWidth(const QString& title, QFont font) {
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title);
}

QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
// Qt's own message box wraps at any character past this width.
int QtSoftLimit() { return std::min(WorkArea().width() / 2, 500); }

class MessageBoxLayout : public GuiTest {};

TEST_F(MessageBoxLayout, EveryBoxLeavesItsTitleRoomBesideATitleBarsIconAndButtons) {
  const QString title = u"名前を付けて保存"_qs;
  const Shown own = ShowBox(u"保存しました。"_qs, title, nullptr, MB_OK);
  ASSERT_FALSE(own.frame.isEmpty());
  EXPECT_GE(own.frame.width(), BoldWidth(title, own.font) + 90) << own.frame.width();
  // A box of Qt's own, such as the file dialog's question whether to replace a file.
  Shown qts;
  QTimer::singleShot(50, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      qts = Capture(*box);
      box->accept();
    }
  });
  QMessageBox::warning(nullptr, title, u"続けますか?"_qs, QMessageBox::Ok);
  ASSERT_FALSE(qts.frame.isEmpty());
  EXPECT_GE(qts.frame.width(), BoldWidth(title, qts.font) + 90) << qts.frame.width();
}

TEST_F(MessageBoxLayout, EachLineStaysOneLineWhileTheScreenHoldsIt) {
  const QString line = u"/home/user/文書/メモ.txt は、開いた後に他のプログラムによって変更されています。"_qs;
  const QString text = line + u"\n保存すると、その変更は失われます。上書きしますか?"_qs;
  const Shown shown = ShowBox(text, u"Zendrile"_qs);
  ASSERT_GT(QFontMetrics(shown.font).horizontalAdvance(line), QtSoftLimit()) << "a line Qt would wrap";
  EXPECT_EQ(shown.text.toStdString(), text.toStdString());
  EXPECT_EQ(shown.textHeight, shown.unwrappedHeight) << "two lines, none of them wrapped";
  EXPECT_LE(shown.frame.width(), WorkArea().width());
}

TEST_F(MessageBoxLayout, ALineTooLongForTheScreenBreaksAfterACommaAndEveryPartFits) {
  const QString path = u"/home/user/"_qs + QString(u"長いフォルダの名前/"_qs).repeated(2) + u"メモ.txt"_qs;
  const QString line = path + u" は、開いた後に他のプログラムによって変更されています。"_qs;
  const Shown shown = ShowBox(line, u"Zendrile"_qs);
  ASSERT_GT(QFontMetrics(shown.font).horizontalAdvance(line), WorkArea().width() * 3 / 4) << "too long to keep";
  EXPECT_EQ(shown.text.toStdString(), (path + u" は、\n開いた後に他のプログラムによって変更されています。"_qs).toStdString());
  EXPECT_EQ(shown.textHeight, shown.unwrappedHeight) << "no breaks but those";
  EXPECT_LE(shown.widestLine, shown.frame.width());
}

// The places a line breaks, in a face whose characters are all one width.
TEST_F(MessageBoxLayout, LinesBreakAfterPunctuationOrABlankThenASlashThenAnywhere) {
  const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const auto columns = [&](int n) { return metrics.horizontalAdvance(QString(n, QLatin1Char('x'))); };
  ASSERT_EQ(metrics.horizontalAdvance(u"a/, .z"_qs), columns(6)) << "not a fixed-width face";
  struct Case {
    QString text;
    int columns;
    QString expected;
  } cases[] = {
      {u"short line\nnext"_qs, 12, u"short line\nnext"_qs},
      {u"one, two, three"_qs, 12, u"one, two,\nthree"_qs},
      {u"alpha beta gamma"_qs, 12, u"alpha beta\ngamma"_qs},
      {u"/usr/share/doc/file"_qs, 12, u"/usr/share/\ndoc/file"_qs},
      {u"abcdefghijklmnop"_qs, 6, u"abcdef\nghijkl\nmnop"_qs},
      {u"end. /a/b/c/d/e/f"_qs, 12, u"end.\n/a/b/c/d/e/f"_qs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zen::qt::breakLongLines(c.text, metrics, columns(c.columns)).toStdString(), c.expected.toStdString());
  }
}

struct PlaceCase {
  const char* name;
  bool ownerShown;
};

class BoxPlace : public MessageBoxLayout, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void TearDown() override {
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    MessageBoxLayout::TearDown();
  }
  CFrameWnd frame;
};

TEST_P(BoxPlace, ABoxStandsInTheMiddleOfItsOwnersWindowOrOfTheWorkArea) {
  const DWORD style = WS_OVERLAPPEDWINDOW | (GetParam().ownerShown ? WS_VISIBLE : 0);
  ASSERT_TRUE(frame.Create(nullptr, "Zendrile", style, CRect(20, 30, 420, 330)));
  Settle();
  QWidget* window = Toolkit().widgetOf(frame.m_hWnd);
  ASSERT_NE(window, nullptr);
  const QPoint expected = GetParam().ownerShown ? window->frameGeometry().center() : WorkArea().center();
  ASSERT_NE(window->frameGeometry().center(), WorkArea().center()) << "the owner stands off the middle";
  const Shown shown = ShowBox(u"前回 Zendrile が正しく終了しなかったため、変更が残っています。\n復元しますか?"_qs,
                              u"Zendrile"_qs, frame.m_hWnd);
  ASSERT_FALSE(shown.frame.isEmpty());
  EXPECT_LE((shown.frame.center() - expected).manhattanLength(), 2)
      << shown.frame.center().x() << "," << shown.frame.center().y();
}

INSTANTIATE_TEST_SUITE_P(Owner, BoxPlace,
                         ::testing::Values(PlaceCase{"Shown", true}, PlaceCase{"NotShownYet", false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zen::gui_test
