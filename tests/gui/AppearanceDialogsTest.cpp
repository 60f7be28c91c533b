// The colour and font dialogs as the appearance commands use them: the colour dialog kept to
// its basic part, and the font dialog starting from a face, size, style and colour and giving
// back what the user chose, with face names that CP932 can hold.
#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFile>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GuiFixture.h"
#include "framework/base/CString.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Text.h"

namespace zen::gui_test {
namespace {

// Opens the toolkit's real modal dialogs and operates them from timers. Each dialog call blocks
// until the dialog closes, so a timer is started first and its callback runs inside the dialog's
// own event loop, where it reads the widgets, makes a choice and closes the dialog. What it saw
// goes into locals captured by reference, which are checked after the call returns. Cancelling
// gives an empty result. One test skips the dialogs and checks directly how a font family is
// turned back into a face name. Names travel as CP932 bytes on the program's side and as Unicode
// in Qt.
std::string Cp932(const char* utf8) { return CString::FromUtf8(utf8).str(); }

using AppearanceDialogs = GuiTest;

// The defaults also stand for a dialog that never appeared. A test therefore has to expect some
// non-zero value, such as the number of wells, or it could pass without having seen anything.
struct ColourDialogView {
  bool defineVisible = false;      // spectrum, luminance or value fields
  int extraButtonsVisible = 0;     // buttons outside OK and Cancel
  int wellsVisible = 0;            // basic and custom colour wells
  QColor current;
};

// Opens the colour dialog with the given flags, records which parts are visible and cancels it
// with Escape. The view can be filled by reference because this function does not return until the
// dialog has closed.
ColourDialogView ShowColourDialog(DWORD flags) {
  ColourDialogView view;
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      // Parts that are switched off may still exist as hidden children, so visibility decides and
      // not presence.
      if (!w->isVisible()) continue;
      // These classes are private to Qt and cannot be named in a cast, so they are recognised by
      // their class name as a string.
      if (w->inherits("QColorPicker") || w->inherits("QColorLuminancePicker") || w->inherits("QColorShower")) {
        view.defineVisible = true;
      }
      if (w->inherits("QWellArray")) ++view.wellsVisible;
      // OK and Cancel belong to a button box inside the dialog, so a button whose parent is the
      // dialog itself is an extra one.
      if (auto* button = qobject_cast<QPushButton*>(w); button && button->parentWidget() == dialog) {
        ++view.extraButtonsVisible;
      }
    }
    view.current = dialog->currentColor();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  zen::toolkit::ColorDialogRequest request;
  request.initial = RGB(255, 255, 255);
  // CC_RGBINIT makes the initial colour count; the white expected as the current colour depends on
  // it.
  request.flags = flags | CC_RGBINIT;
  EXPECT_EQ(Toolkit().Dialogs().ColorDialog(request), std::nullopt);
  return view;
}

TEST_F(AppearanceDialogs, TheColourDialogWithoutFullOpenShowsOnlyItsColourWellsStartingOnWhite) {
  const ColourDialogView basic = ShowColourDialog(CC_PREVENTFULLOPEN);
  EXPECT_FALSE(basic.defineVisible);
  EXPECT_EQ(basic.extraButtonsVisible, 0);
  // One well holds the basic colours and the other the custom ones.
  EXPECT_EQ(basic.wellsVisible, 2);
  EXPECT_EQ(basic.current, QColor(Qt::white));
  // Without the flag the whole dialog is there.
  const ColourDialogView full = ShowColourDialog(0);
  // Also guards the check above: if the class names no longer matched anything, the basic dialog
  // would seem to have no extra parts, but this expectation would fail.
  EXPECT_TRUE(full.defineVisible);
  EXPECT_GT(full.extraButtonsVisible, 0);
}

TEST_F(AppearanceDialogs, TheFontDialogStartsFromTheStyleAndGivesBackTheChosenWeightAndEffects) {
  zen::toolkit::FontDialogRequest request;
  // The name takes 13 bytes in CP932, which with its terminating zero fits the 32 bytes of
  // lfFaceName.
  std::strcpy(request.logFont.lfFaceName, Cp932("ＭＳ ゴシック").c_str());
  request.logFont.lfHeight = 16;
  request.logFont.lfWeight = FW_BOLD;
  request.logFont.lfItalic = 1;
  request.logFont.lfUnderline = 1;
  // In tenths of a point, so 120 is the 12 points expected in the chooser.
  request.pointTenths = 120;
  request.color = RGB(200, 0, 0);
  QFont shown;
  bool shownBold = false;
  bool shownItalic = false;
  QTimer::singleShot(50, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    // The modal widget is a dialog that contains Qt's font chooser, so the chooser is looked up
    // among its children.
    auto* fonts = dialog ? dialog->findChild<QFontDialog*>() : nullptr;
    if (!fonts) return;
    shown = fonts->currentFont();
    for (auto* box : dialog->findChildren<QCheckBox*>()) {
      // The boxes are read before another font is set below, as that could change their state.
      // They are found by their Japanese captions.
      if (box->text() == u"太字(&B)"_qs) shownBold = box->isChecked();
      if (box->text() == u"斜体(&I)"_qs) shownItalic = box->isChecked();
    }
    // Differs from the starting font in family, size, slant and strikeout, so a result that merely
    // echoed the request would fail.
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(16);
    chosen.setWeight(QFont::Bold);
    chosen.setItalic(false);
    chosen.setStyleName(QStringLiteral("Bold"));
    chosen.setStrikeOut(true);
    fonts->setCurrentFont(chosen);
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == u"OK"_qs) button->click();
    }
  });
  const auto result = Toolkit().Dialogs().FontDialog(request);
  // The chooser shows the family that stands in for the requested face, so the expected name goes
  // through the same substitution.
  EXPECT_EQ(shown.family(), zen::qt::substituteFace(zen::qt::fromCp932(Cp932("ＭＳ ゴシック"))));
  EXPECT_NEAR(shown.pointSizeF(), 12.0, 0.5);
  EXPECT_TRUE(shownBold);
  EXPECT_TRUE(shownItalic);
  EXPECT_TRUE(shown.underline());
  ASSERT_TRUE(result.has_value());
  EXPECT_STREQ(result->logFont.lfFaceName, "DejaVu Sans");
  // 16 points come back as 160 tenths.
  EXPECT_EQ(result->pointTenths, 160);
  EXPECT_EQ(result->logFont.lfWeight, FW_BOLD);
  EXPECT_EQ(result->logFont.lfItalic, 0);  // DejaVu Sans Bold is upright
  EXPECT_EQ(result->logFont.lfStrikeOut, 1);
  // The colour was not touched in the dialog and has to come back as it was given.
  EXPECT_EQ(result->color, RGB(200, 0, 0));
}

// The style the chooser starts on is the view's own face in the view's weight and slant,
// whatever the family calls its regular style ("Book", "Regular") and however many widths it
// comes in; the sample shows it, the boxes agree, and OK without a change gives it back.
TEST_F(AppearanceDialogs, TheFontDialogStartsOnTheViewsOwnStyle) {
  struct Case {
    const char* face;
    LONG weight;
    bool italic;
  };
  const Case cases[] = {
      {"DejaVu Serif", FW_NORMAL, false}, {"DejaVu Serif", FW_BOLD, false}, {"DejaVu Serif", FW_NORMAL, true},
      {"DejaVu Sans", FW_NORMAL, false},  {"DejaVu Sans", FW_BOLD, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + (c.weight > FW_NORMAL ? " bold" : "") + (c.italic ? " italic" : ""));
    if (!QFontDatabase::families().contains(QString::fromUtf8(c.face))) GTEST_SKIP() << c.face << " is not installed";
    zen::toolkit::FontDialogRequest request;
    std::strcpy(request.logFont.lfFaceName, c.face);
    request.logFont.lfWeight = c.weight;
    request.logFont.lfItalic = c.italic ? 1 : 0;
    request.pointTenths = 120;
    QFont shown;
    QString style;
    bool shownBold = c.weight <= FW_NORMAL;  // the opposite, until the boxes are read
    bool shownItalic = !c.italic;
    QTimer::singleShot(50, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      auto* fonts = dialog ? dialog->findChild<QFontDialog*>() : nullptr;
      if (!fonts) return;
      shown = fonts->currentFont();
      style = QFontDatabase::styleString(shown);
      for (auto* box : dialog->findChildren<QCheckBox*>()) {
        if (box->text() == u"太字(&B)"_qs) shownBold = box->isChecked();
        if (box->text() == u"斜体(&I)"_qs) shownItalic = box->isChecked();
      }
      for (auto* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == u"OK"_qs) button->click();
      }
    });
    const auto result = Toolkit().Dialogs().FontDialog(request);
    ASSERT_TRUE(result.has_value());
    EXPECT_STREQ(result->logFont.lfFaceName, c.face) << "OK without a change keeps the face and style";
    EXPECT_EQ(result->logFont.lfWeight > FW_NORMAL, c.weight > FW_NORMAL);
    EXPECT_EQ(result->logFont.lfItalic != 0, c.italic);
    EXPECT_EQ(shown.family(), QString::fromUtf8(c.face));
    EXPECT_EQ(shown.italic(), c.italic) << style.toStdString();
    EXPECT_EQ(shown.weight() > QFont::Normal, c.weight > FW_NORMAL) << style.toStdString();
    EXPECT_FALSE(style.contains(u"Condensed"_qs)) << style.toStdString();
    EXPECT_EQ(shownBold, c.weight > FW_NORMAL);
    EXPECT_EQ(shownItalic, c.italic);
  }
}

// An installed family whose name CP932 cannot hold: DejaVu Sans renamed "DéjaVu Sans" in its
// name table (the UTF-16 and the Mac Roman records) and added to the application's fonts.
QString AddFamilyWithoutCp932Name() {
  QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  // A null name makes the calling test skip, so a machine without this font does not report a
  // failure.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray data = file.readAll();
  // The length is given because the UTF-16 text contains zero bytes, at which a plain literal
  // would end. Both replacements keep the byte count, 12 here and 11 below, so the offsets stored
  // in the font file stay valid.
  data.replace(QByteArray("\0D\0e\0j\0a\0V\0u", 12), QByteArray("\0D\0\xe9\0j\0a\0V\0u", 12));
  data.replace(QByteArray("DejaVu Sans"), QByteArray("D\x8ejaVu Sans"));
  const int id = QFontDatabase::addApplicationFontFromData(data);
  // A negative id means that Qt did not accept the data.
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? QString() : families.front();
}

TEST_F(AppearanceDialogs, ChoosingAFamilyCp932CannotNameIsRefusedWithAMessageAndTheDialogStaysOpen) {
  const QString family = AddFamilyWithoutCp932Name();
  if (family != QStringLiteral("DéjaVu Sans")) GTEST_SKIP() << "could not install the renamed font";
  zen::toolkit::FontDialogRequest request;
  std::strcpy(request.logFont.lfFaceName, Cp932("ＭＳ ゴシック").c_str());
  request.pointTenths = 120;
  QString message;
  bool stillOpen = false;
  QTimer::singleShot(50, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* fonts = dialog ? dialog->findChild<QFontDialog*>() : nullptr;
    if (!fonts) return;
    fonts->setCurrentFont(QFont(family, 12));
    // Started before OK is clicked further down, since the click may not return while the message
    // box is open. The dialog pointer is captured by value because it is a local of the outer
    // callback, which can be gone when the innermost one runs.
    QTimer::singleShot(50, [&, dialog] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        message = box->text();
        box->accept();
      }
      QTimer::singleShot(50, [&, dialog] {
        // With the message accepted, the font dialog must again be the active modal widget. Escape
        // then ends it, which is why the call gives an empty result.
        stillOpen = QApplication::activeModalWidget() == dialog && dialog->isVisible();
        if (stillOpen) QTest::keyClick(dialog, Qt::Key_Escape);
      });
    });
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == u"OK"_qs) button->click();
    }
  });
  EXPECT_EQ(Toolkit().Dialogs().FontDialog(request), std::nullopt);
  EXPECT_TRUE(message.contains(family)) << message.toStdString();
  EXPECT_TRUE(message.contains(u"Shift_JIS"_qs)) << message.toStdString();
  EXPECT_TRUE(stillOpen);
}

TEST_F(AppearanceDialogs, AFamilyComesBackUnderTheProgramsNameOrIsRefusedWhenCp932CannotNameIt) {
  const std::string gothic = Cp932("ＭＳ ゴシック");
  const QString shownForGothic = zen::qt::substituteFace(zen::qt::fromCp932(gothic));
  struct Case {
    QString family;
    // The face the dialog started from, in CP932 bytes; empty when there was none.
    std::string given;
    // Empty means that the family is refused.
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {shownForGothic, gothic, gothic},                       // kept: the program's name
      {QStringLiteral("DejaVu Sans"), gothic, "DejaVu Sans"},  // another family: its own name
      {QStringLiteral("IPAゴシック"), "", Cp932("IPAゴシック")},
      {QStringLiteral("Ünïcode Sans"), gothic, std::nullopt},     // no CP932 form
      {QStringLiteral("한글 글꼴"), gothic, std::nullopt},
      {QString(32, QLatin1Char('W')), gothic, std::nullopt},  // 32 bytes: no room for the zero
      {QString(31, QLatin1Char('W')), gothic, std::string(31, 'W')},
  };
  for (const Case& c : cases) {
    // Naming the family in the message tells which row failed.
    EXPECT_EQ(zen::qt::programFaceFor(c.family, c.given), c.expected) << c.family.toStdString();
  }
}

// Escape pressed where the focus is, inside the font chooser's lists or size field, answers
// like キャンセル: the whole dialog closes and nothing is chosen.
TEST_F(AppearanceDialogs, EscapeInsideTheFontChooserCancelsTheWholeDialog) {
  for (const char* part : {"QListView", "QLineEdit"}) {
    SCOPED_TRACE(part);
    zen::toolkit::FontDialogRequest request;
    std::strcpy(request.logFont.lfFaceName, Cp932("ＭＳ ゴシック").c_str());
    request.pointTenths = 120;
    // Confirms that a matching visible widget was found and got the key; otherwise the fallback
    // below could end the dialog and hide that nothing was tested.
    bool sent = false;
    bool openAfterEscape = false;
    QTimer::singleShot(50, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      auto* fonts = dialog ? dialog->findChild<QFontDialog*>() : nullptr;
      if (!fonts) return;
      for (QWidget* w : fonts->findChildren<QWidget*>()) {
        if (!w->inherits(part) || !w->isVisible()) continue;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        sent = true;
        break;
      }
      // Never left hanging: a dialog still open is cancelled by its button, and counted.
      QTimer::singleShot(50, [&openAfterEscape, open = QPointer<QWidget>(dialog)] {
        // The guarded pointer turns null if the dialog has been deleted by now, so a dialog that
        // closed properly is never touched.
        if (!open || !open->isVisible()) return;
        openAfterEscape = true;
        for (auto* button : open->findChildren<QPushButton*>()) {
          if (button->text() == u"キャンセル"_qs) button->click();
        }
      });
    });
    EXPECT_EQ(Toolkit().Dialogs().FontDialog(request), std::nullopt);
    EXPECT_TRUE(sent);
    // The result is empty whether Escape or the fallback button closed the dialog, so only this
    // flag tells the two apart.
    EXPECT_FALSE(openAfterEscape);
    // No modal widget may be left over, or the next round would pick up the wrong one.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
}  // namespace zen::gui_test
