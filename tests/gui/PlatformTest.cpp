// What the toolkit provides besides windows: the clipboard in both directions, the Windows
// faces resolved to installed Japanese fonts with measuring to match, the run loop draining
// posted messages, and the common dialogs with their settings and Japanese buttons.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include <QClipboard>
#include <QMimeData>
#include <QColorDialog>
#include <QFontDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTreeView>
#include <QPointer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "GuiFixture.h"
#include "framework/base/CString.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"
#include "toolkit/qt/Clipboard.h"
#include "toolkit/qt/CommonDialogs.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Text.h"

namespace zen::gui_test {
namespace {

// Calls the toolkit's clipboard, fonts, run loop and common dialogs directly and compares the
// results with what Qt reports. A dialog call blocks until the dialog closes, so such a test first
// arms a single-shot timer. Its callback runs inside the dialog's own loop, finds the active modal
// widget, may copy what it shows into local variables, and answers it like a user. The assertions
// on those variables follow once the call has returned. The clipboard is shared by the whole
// process, so a clipboard test puts its own content there before it reads.
std::string Cp932(const char* utf8) { return CString::FromUtf8(utf8).str(); }

using Platform = GuiTest;

TEST_F(Platform, TheClipboardGivesOtherProgramsUnicodeTextWithLfBreaks) {
  // The second member carries the CP932 bytes and is empty here. CR LF and the lone CR both turn
  // into one LF.
  Toolkit().GetClipboard().SetText({"日本語のテキスト\r\nｶﾅ\rend 😀\r\n", std::nullopt});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"日本語のテキスト\nｶﾅ\nend 😀\n"_qs);
}

// A CP932 document's copy carries its bytes in Zendrile's format beside the text; a copy from
// a document in another encoding carries none (its codes mean nothing elsewhere).
TEST_F(Platform, ZendrileWindowsGetTheExactBytesBackFromTheirOwnFormat) {
  // CR LF, a lone CR and a byte pair that holds no character: all come back as they went.
  const std::string bytes = Cp932("表ソ") + "a\r\nb\rc\x85\x40" + "\r\n";
  Toolkit().GetClipboard().SetText({cp932::ToUtf8(bytes), bytes});
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(QLatin1String(zen::qt::Clipboard::kCp932Format)).toStdString(), bytes);
  auto text = Toolkit().GetClipboard().GetText();
  // One read gives both forms: the bytes exactly as they were put in, and text whose breaks are LF
  // and whose pair without a character is U+FFFD.
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->cp932, bytes);
  EXPECT_EQ(text->utf8, "表ソa\nb\nc\uFFFD\n");

  // The new copy has to replace the earlier one completely; bytes left over from it would be
  // pasted in place of this text.
  Toolkit().GetClipboard().SetText({"😀 é", std::nullopt});
  data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->hasFormat(QLatin1String(zen::qt::Clipboard::kCp932Format)));
  text = Toolkit().GetClipboard().GetText();
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->utf8, "😀 é");
  EXPECT_EQ(text->cp932, std::nullopt);
}

// The framework takes another program's text by the rule of the document it goes into: the
// port hands it over as it is, whatever CP932 can hold; Zendrile's format alone (put there by
// another process) reads as CP932.
TEST_F(Platform, OtherProgramsTextComesAsItIs) {
  for (const QString& other : {u"貼り付け ①"_qs, u"euro € end"_qs, u"abc 😀 é\nx"_qs}) {
    QGuiApplication::clipboard()->setText(other);
    const auto text = Toolkit().GetClipboard().GetText();
    ASSERT_TRUE(text.has_value()) << other.toStdString();
    EXPECT_EQ(text->utf8, other.toStdString());
    EXPECT_EQ(text->cp932, std::nullopt) << other.toStdString();
  }
  auto own = std::make_unique<QMimeData>();
  // The brackets also end the hexadecimal escapes. A letter from a to f in their place would be
  // read as part of the escape before it.
  own->setData(QLatin1String(zen::qt::Clipboard::kCp932Format), QByteArray("\x93\xfa[\x85\x40]"));
  // Qt's clipboard takes ownership of the data, hence release().
  QGuiApplication::clipboard()->setMimeData(own.release());
  const auto text = Toolkit().GetClipboard().GetText();
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->cp932, "\x93\xfa[\x85\x40]");
  EXPECT_EQ(text->utf8, "日[\uFFFD]");
  QGuiApplication::clipboard()->clear();
  // An empty clipboard gives no value at all, which differs from a value holding an empty text.
  EXPECT_EQ(Toolkit().GetClipboard().GetText(), std::nullopt);
}

TEST_F(Platform, WhetherTheClipboardHoldsTextFollowsItsChangeSignal) {
  QGuiApplication::clipboard()->setText(u"text"_qs);
  // The answers expected in turn are yes, no, no and yes, so an answer kept from before a change
  // would fail one of these steps.
  EXPECT_TRUE(Toolkit().GetClipboard().HasText());
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(Toolkit().GetClipboard().HasText());
  auto image = std::make_unique<QMimeData>();
  // Data is present but none of it is text, which must count as no text.
  image->setData(u"image/png"_qs, QByteArray("\x89PNG", 4));
  QGuiApplication::clipboard()->setMimeData(image.release());
  EXPECT_FALSE(Toolkit().GetClipboard().HasText());
  Toolkit().GetClipboard().SetText({"x", std::string("x")});
  EXPECT_TRUE(Toolkit().GetClipboard().HasText());
}

TEST_F(Platform, WindowsFacesResolveToInstalledJapaneseGothics) {
  struct Case {
    QString face;
    QString family;
  } cases[] = {
      {u"ＭＳ ゴシック"_qs, u"IPAGothic"_qs},
      {u"ＭＳ Ｐゴシック"_qs, u"IPAPGothic"_qs},
      {u"MS Gothic"_qs, u"IPAGothic"_qs},
      {u"System"_qs, u"IPAPGothic"_qs},
      {QString(), u"IPAGothic"_qs},
      {u"No Such Face Anywhere"_qs, u"IPAGothic"_qs},
  };
  // Needs the IPA fonts installed on the machine that runs the test. An empty face name and an
  // unknown one both end at the fixed-pitch gothic.
  for (const Case& c : cases) {
    EXPECT_EQ(zen::qt::substituteFace(c.face), c.family) << c.face.toStdString();
  }
  // An installed face is used as it is.
  EXPECT_EQ(zen::qt::substituteFace(u"DejaVu Sans"_qs), u"DejaVu Sans"_qs);
}

TEST_F(Platform, TheSubstitutedFontHasTheJapaneseGlyphs) {
  zen::toolkit::FontSpec fontSpec{Cp932("ＭＳ ゴシック"), 240, FW_NORMAL, false};
  const QFont font = zen::qt::fontFromSpec(fontSpec);
  // QFontInfo tells which font Qt really uses, while QFont would only repeat the family asked for.
  EXPECT_EQ(QFontInfo(font).family(), u"IPAGothic"_qs);
  EXPECT_NEAR(QFontInfo(font).pointSizeF(), 12.0, 0.5);
  const QFontMetrics metrics(font);
  // A missing glyph could still be drawn from some other font, so the font itself is asked for
  // each character.
  for (QChar c : u"あア漢ｱ"_qs) EXPECT_TRUE(metrics.inFont(c)) << static_cast<int>(c.unicode());
}

TEST_F(Platform, MeasuringFollowsTheFixedPitchOfTheGothic) {
  auto& metrics = Toolkit().Metrics();
  zen::toolkit::FontSpec fontSpec{Cp932("ＭＳ ゴシック"), 200, FW_NORMAL, false};
  // The face name in the specification is CP932, but the text to measure is UTF-8.
  const int half = metrics.TextWidth(fontSpec, "a");
  EXPECT_GT(half, 0);
  // Widths are whole pixels, so rounding gets a small margin: with a half width of 7, anything
  // from 13 to 15 passes.
  EXPECT_NEAR(metrics.TextWidth(fontSpec, "漢"), 2 * half, 1);
  EXPECT_EQ(metrics.TextWidth(fontSpec, "ｱ"), half);
  EXPECT_NEAR(metrics.TextWidth(fontSpec, "abcd"), 4 * half, 2);
  EXPECT_GT(metrics.LineHeight(fontSpec), metrics.Ascent(fontSpec));
  zen::toolkit::FontSpec bigger = fontSpec;
  // Twice the 200 twips above, so 20 points instead of 10.
  bigger.heightTwips = 400;
  EXPECT_GT(metrics.TextWidth(bigger, "a"), half);
}

// A window that counts the messages posted to it.
class Counter : public CWnd {
 public:
  int posted = 0;
  LRESULT OnPing(WPARAM, LPARAM) {
    ++posted;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
// Windows leaves the numbers from WM_USER upwards to a window class for its own messages.
constexpr UINT kPing = WM_USER + 77;
BEGIN_MESSAGE_MAP(Counter, CWnd)
  ON_MESSAGE(kPing, OnPing)
END_MESSAGE_MAP()

TEST_F(Platform, PostedMessagesAreDeliveredByQtsLoopAndNestedLoopsEndWhenDone) {
  Counter counter;
  ASSERT_TRUE(counter.CreateEx(0, nullptr, "counter", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  counter.PostMessage(kPing);
  counter.PostMessage(kPing);
  // Posting only queues a message; the handler must not run before the loop does.
  EXPECT_EQ(counter.posted, 0);
  EXPECT_TRUE(WaitFor([&] { return counter.posted == 2; }));
  // A nested loop (a modal dialog's) returns once its condition holds.
  QTimer::singleShot(10, [&] { counter.PostMessage(kPing); });
  // Blocks until the condition holds, so the timer that posts the third message has to be armed
  // beforehand.
  Toolkit().Loop().RunUntil([&] { return counter.posted == 3; });
  EXPECT_EQ(counter.posted, 3);
  // Quit ends the outer loop; one asked for before it started ends it at once.
  QTimer::singleShot(10, [] { PostQuitMessage(0); });
  Toolkit().Loop().Run();
  // Asked for while no loop is running: the request must be kept, or the Run below would never
  // return.
  PostQuitMessage(0);
  Toolkit().Loop().Run();
  counter.DestroyWindow();
}

TEST_F(Platform, AWatchedDescriptorIsReadFromQtsLoopAlsoInANestedOneUntilTheWatchEnds) {
  int fds[2];
  // The read end must not block, because ready reads until nothing is left and its last read would
  // otherwise hang the loop.
  ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
  int calls = 0;
  const auto ready = [&] {
    char byte = 0;
    while (::read(fds[0], &byte, 1) == 1) ++calls;
  };
  Toolkit().Loop().WatchDescriptor(fds[0], ready);
  ASSERT_EQ(::write(fds[1], "a", 1), 1);
  EXPECT_TRUE(WaitFor([&] { return calls == 1; }));
  // The negation uses the result of write; GCC warns about an ignored result even when it is cast
  // to void.
  QTimer::singleShot(10, [&] { (void)!::write(fds[1], "b", 1); });
  Toolkit().Loop().RunUntil([&] { return calls == 2; });
  EXPECT_EQ(calls, 2);
  // A watch ended from its own callback, and a watch taken over by another callback.
  int others = 0;
  // A descriptor has one watch, so this callback replaces the one set above.
  Toolkit().Loop().WatchDescriptor(fds[0], [&] {
    // Takes the byte before the watch ends; left in the pipe, it would be counted later by the
    // next watch.
    ready();
    Toolkit().Loop().WatchDescriptor(fds[0], nullptr);
  });
  ASSERT_EQ(::write(fds[1], "c", 1), 1);
  EXPECT_TRUE(WaitFor([&] { return calls == 3; }));
  ASSERT_EQ(::write(fds[1], "d", 1), 1);
  // This wait is meant to run out, so it gets a short limit of its own. The byte stays in the pipe
  // unread.
  EXPECT_FALSE(WaitFor([&] { return calls == 4; }, 200));
  // No new byte is written: the "d" still waiting is enough to call the new callback, which takes
  // calls from 3 to 4 and others to 1.
  Toolkit().Loop().WatchDescriptor(fds[0], [&] {
    ++others;
    ready();
  });
  EXPECT_TRUE(WaitFor([&] { return calls == 4 && others == 1; }));
  // The watch ends before its descriptor is closed, since the system may hand the same number out
  // again.
  Toolkit().Loop().WatchDescriptor(fds[0], nullptr);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(Platform, TheOpenDialogOffersTheFiltersWithTheFirstSelected) {
  zen::toolkit::FileDialogRequest request;
  request.open = true;
  request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  // Each filter is a label in CP932 with its patterns separated by semicolons. A label that
  // already shows its pattern is kept as it is, while "Sources" gets "(*.cpp *.h)" added.
  request.filters = {{Cp932("ﾃｷｽﾄﾌｧｲﾙ(*.TXT)"), "*.TXT"}, {Cp932("全て(*.*)"), "*.*"}, {"Sources", "*.cpp;*.h"}};
  QStringList filters;
  QString selected;
  // This and the next variable start with values the assertions reject, so the test cannot pass if
  // the callback never reached the dialog.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  bool readOnlyBox = true;
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    filters = dialog->nameFilters();
    selected = dialog->selectedNameFilter();
    mode = dialog->fileMode();
    readOnlyBox = dialog->testOption(QFileDialog::ReadOnly);
    dialog->reject();
  });
  EXPECT_EQ(Toolkit().Dialogs().FileDialog(request), std::nullopt);  // cancelled
  EXPECT_EQ(filters, (QStringList{u"ﾃｷｽﾄﾌｧｲﾙ(*.TXT)"_qs, u"全て(*.*)"_qs, u"Sources (*.cpp *.h)"_qs}));
  EXPECT_EQ(selected, u"ﾃｷｽﾄﾌｧｲﾙ(*.TXT)"_qs);
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  EXPECT_FALSE(readOnlyBox);
}

// Runs the file dialog, types the name into its name field as a user would and presses
// Enter; the dialog's answer.
std::optional<zen::toolkit::FileDialogResult> TypeIntoFileDialog(const zen::toolkit::FileDialogRequest& request,
                                                                  const QString& typed) {
  // The text is copied into the callback, which runs later from the event loop.
  QTimer::singleShot(50, [typed] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Qt's own file dialog gives its name field this object name; a native dialog of the desktop
    // would have no such child.
    auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs);
    if (!name) return dialog->reject();
    name->setFocus();
    // With the old name selected, the committed text replaces it instead of being added to it.
    name->selectAll();
    // Japanese arrives from the input method as committed text.
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QApplication::sendEvent(name, &commit);
    QTest::keyClick(name, Qt::Key_Return);
    // A dialog still open (a name it refused) is left with Esc, so the test ends either way.
    QTimer::singleShot(200, [still = QPointer<QFileDialog>(dialog)] {
      // The pointer turns null when the dialog is deleted, so a dialog that has closed and gone is
      // left alone.
      if (still && still->isVisible()) still->reject();
    });
  });
  return Toolkit().Dialogs().FileDialog(request);
}

TEST_F(Platform, FileNamesTypedIntoTheDialogsComeBackAsTheFileSystemSpellsThem) {
  // The process number keeps test runs at the same time out of each other's folder.
  const QString dir = QDir::temp().filePath(u"zen-gui-日本-%1"_qs.arg(QCoreApplication::applicationPid()));
  QDir().mkpath(dir);
  for (const QString& name : {u"日本語名.txt"_qs, u"😀.txt"_qs}) {
    QFile f(dir + u"/"_qs + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  zen::toolkit::FileDialogRequest open;
  open.flags = OFN_FILEMUSTEXIST;
  // The name ends in a slash, so the dialog is given a folder to start in but no file.
  open.initialName = QFile::encodeName(dir + u"/"_qs).toStdString();
  struct Case {
    bool open;
    // The two names to open must exist because of OFN_FILEMUSTEXIST and were created above; the
    // one to save is new and must be accepted without a file.
    QString typed;
  } cases[] = {{true, u"日本語名.txt"_qs}, {true, u"😀.txt"_qs}, {false, u"新規メモ.txt"_qs}};
  for (const Case& c : cases) {
    zen::toolkit::FileDialogRequest request = open;
    request.open = c.open;
    const auto result = TypeIntoFileDialog(request, c.typed);
    ASSERT_TRUE(result) << c.typed.toStdString();
    // Paths are compared as the bytes the file system uses, not as CP932, which has no code for
    // the emoji.
    EXPECT_EQ(result->path, QFile::encodeName(dir + u"/"_qs + c.typed).toStdString());
  }
  // The dialog starts on the file the caller names in the same bytes.
  zen::toolkit::FileDialogRequest again = open;
  again.initialName = QFile::encodeName(dir + u"/日本語名.txt"_qs).toStdString();
  const auto result = TypeIntoFileDialog(again, u"日本語名.txt"_qs);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->path, again.initialName);
  QDir(dir).removeRecursively();
}

TEST_F(Platform, TheFileDialogsDetailsAreJapaneseInColumnsWideEnoughForThem) {
  const QString dir = QDir::temp().filePath(u"zen-gui-details-%1"_qs.arg(QCoreApplication::applicationPid()));
  QDir().mkpath(dir);
  // One size on each side of the change of unit: 4 is shown in bytes, 3000 as 3 KB.
  for (const auto& [name, size] : {std::pair{u"small.txt"_qs, 4}, std::pair{u"larger.txt"_qs, 3000}}) {
    QFile f(dir + u"/"_qs + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
  }
  zen::toolkit::FileDialogRequest request;
  request.initialName = QFile::encodeName(dir + u"/"_qs).toStdString();
  QStringList headers;
  std::map<QString, QStringList> rows;
  std::vector<std::pair<int, int>> widths;  // shown, needed
  // Waits longer than the other dialog tests because Qt reads the folder in a thread of its own,
  // and the rows appear only after that.
  QTimer::singleShot(300, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (auto* details = dialog->findChild<QTreeView*>(u"treeView"_qs)) {
      QAbstractItemModel* model = details->model();
      for (int column = 0; column < model->columnCount(); ++column) {
        headers << model->headerData(column, Qt::Horizontal).toString();
      }
      // The model covers the whole file system; only the rows below the view's root index belong
      // to the folder shown.
      const QModelIndex root = details->rootIndex();
      for (int row = 0; row < model->rowCount(root); ++row) {
        QStringList texts;
        for (int column = 0; column < model->columnCount(root); ++column) {
          texts << model->index(row, column, root).data().toString();
        }
        // Stored under the name in the first column, so the order in which the dialog sorts its
        // rows does not matter.
        rows[texts.front()] = texts;
      }
      // Starts at 1: the name column is not measured.
      for (int column = 1; column < model->columnCount(root); ++column) {
        int needed = 0;
        for (int row = 0; row < model->rowCount(root); ++row) {
          const QString text = model->index(row, column, root).data().toString();
          // The widest entry's text alone, without cell margins, so it is the least width with
          // which nothing can be cut off.
          needed = std::max(needed, details->fontMetrics().horizontalAdvance(text));
        }
        widths.emplace_back(details->columnWidth(column), needed);
      }
    }
    dialog->reject();
  });
  EXPECT_FALSE(Toolkit().Dialogs().FileDialog(request));
  EXPECT_EQ(headers, (QStringList{u"名前"_qs, u"サイズ"_qs, u"タイプ"_qs, u"更新日"_qs}));
  ASSERT_EQ(rows.size(), 2u);
  // value() gives an empty string for a column that is not there, so a short row fails the
  // comparison instead of ending the program.
  EXPECT_EQ(rows[u"small.txt"_qs].value(1), u"4 バイト"_qs);
  EXPECT_EQ(rows[u"larger.txt"_qs].value(1), u"3 KB"_qs);
  // The time changes with every run, so only the shape is checked: year/month/day, then hour and
  // minute.
  EXPECT_TRUE(QRegularExpression(u"^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$"_qs).match(rows[u"small.txt"_qs].value(3)).hasMatch())
      << rows[u"small.txt"_qs].value(3).toStdString();
  for (const auto& [shown, needed] : widths) EXPECT_GE(shown, needed) << "a column clips its entries";
  QDir(dir).removeRecursively();
}

TEST_F(Platform, TheListDialogShowsTheEntriesWithTheSelectedOneAndGivesBackTheChoice) {
  zen::toolkit::ListDialogRequest request;
  request.title = Cp932("ｳｨﾝﾄﾞｳの選択");
  request.label = Cp932("ｱｸﾃｨﾌﾞにするｳｨﾝﾄﾞｳ(&W):");
  request.items = {Cp932("日本語名.txt"), "b.txt", "c.txt"};
  request.selected = 1;
  QString title;
  QStringList shown;
  int current = -1;
  QTimer::singleShot(100, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    title = dialog->windowTitle();
    if (auto* list = dialog->findChild<QListWidget*>()) {
      for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
      // Read before the keys below, which move the selection and close the dialog.
      current = list->currentRow();
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Return);
    }
  });
  // Indexes count from zero: the dialog starts on entry 1, Down moves to 2 and Return accepts it.
  EXPECT_EQ(Toolkit().Dialogs().ListDialog(request), std::optional<int>(2));
  EXPECT_EQ(title, u"ｳｨﾝﾄﾞｳの選択"_qs);
  EXPECT_EQ(shown, (QStringList{u"日本語名.txt"_qs, u"b.txt"_qs, u"c.txt"_qs}));
  EXPECT_EQ(current, 1);
  QTimer::singleShot(100, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(Toolkit().Dialogs().ListDialog(request), std::nullopt);
}

TEST_F(Platform, TheFontDialogStartsFromTheFaceAndGivesBackFontAndColour) {
  zen::toolkit::FontDialogRequest request;
  std::strcpy(request.logFont.lfFaceName, Cp932("ＭＳ ゴシック").c_str());
  // Tenths of a point: 140 is the 14.0 points the dialog must show.
  request.pointTenths = 140;
  request.color = RGB(0, 0, 255);
  request.flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_EFFECTS;
  QString shownFamily;
  qreal shownSize = 0;
  QTimer::singleShot(50, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    // Looked up as a child, because the modal window is a dialog that contains Qt's font dialog.
    if (auto* fonts = dialog->findChild<QFontDialog*>()) {
      shownFamily = fonts->currentFont().family();
      shownSize = fonts->currentFont().pointSizeF();
    }
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == u"OK"_qs) button->click();
    }
  });
  auto result = Toolkit().Dialogs().FontDialog(request);
  ASSERT_TRUE(result);
  EXPECT_EQ(shownFamily, u"IPAGothic"_qs);
  EXPECT_NEAR(shownSize, 14.0, 0.5);
  // The face kept is given back under the program's own name, not the installed one's.
  EXPECT_EQ(std::string(result->logFont.lfFaceName), Cp932("ＭＳ ゴシック"));
  EXPECT_EQ(result->pointTenths, 140);
  EXPECT_EQ(result->color, RGB(0, 0, 255));
}

TEST_F(Platform, TheColourDialogGivesBackTheChosenColour) {
  QTimer::singleShot(50, [] {
    if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      // Set before Return is pressed, which would otherwise accept the white the dialog started
      // with.
      dialog->setCurrentColor(QColor(10, 20, 30));
      QTest::keyClick(dialog, Qt::Key_Return);
    }
  });
  zen::toolkit::ColorDialogRequest request;
  request.initial = RGB(255, 255, 255);
  EXPECT_EQ(Toolkit().Dialogs().ColorDialog(request), std::optional<COLORREF>(RGB(10, 20, 30)));
  QTimer::singleShot(50, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Escape);
  });
  // Leaving with Esc gives no value, so the caller can tell it from choosing the initial colour
  // again.
  EXPECT_EQ(Toolkit().Dialogs().ColorDialog(request), std::nullopt);
}

TEST_F(Platform, MessageBoxesHaveJapaneseButtonsAndReturnTheChoice) {
  QStringList texts;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    // The labels are collected in a loop of their own, since the click in the next one closes the
    // box.
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == u"いいえ(&N)"_qs) b->click();
    }
  });
  const int answer = Toolkit().Dialogs().MessageBox(nullptr, Cp932("保存しますか?"), "Zendrile",
                                                    MB_YESNOCANCEL | MB_ICONEXCLAMATION);
  EXPECT_EQ(answer, IDNO);
  // The order of the buttons depends on the desktop's style, so both lists are sorted and only the
  // labels count.
  texts.sort();
  QStringList expected{u"はい(&Y)"_qs, u"いいえ(&N)"_qs, u"キャンセル"_qs};
  expected.sort();
  EXPECT_EQ(texts, expected);
}

TEST_F(Platform, AMessageBoxShowsMarkupInItsTextAsPlainCharacters) {
  // A file name that looks like HTML must not become a big red warning.
  const QString name = u"<font color=red size=7>ウイルスを検出</font><br>.txt"_qs;
  QString shown;
  // Starts as AutoText, which the assertion refuses, so a label that was never found cannot pass
  // as plain text.
  Qt::TextFormat format = Qt::AutoText;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      shown = label->text();
      format = label->textFormat();
    }
    box->accept();
  });
  // The message is passed as CP932; toCp932 may give no value, in which case an empty name would
  // go in and the comparison of the text would fail.
  Toolkit().Dialogs().MessageBox(nullptr, Cp932("ファイル ") + zen::qt::toCp932(name).value_or("") + Cp932(" が見つかりません。"), "Zendrile",
                                 MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, u"ファイル "_qs + name + u" が見つかりません。"_qs);
}

TEST_F(Platform, EscapeInAMessageBoxAnswersCancel) {
  QTimer::singleShot(50, [] {
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(Toolkit().Dialogs().MessageBox(nullptr, "?", "Zendrile", MB_OKCANCEL), IDCANCEL);
}

}  // namespace
}  // namespace zen::gui_test
