// Two editing windows on screen, one on a UTF-8 document (😀 é 〜 U+E000, codes F040-F043 of
// its table) and one on a CP932 document (a real F040, which is U+E000, and a pair that is no
// character): an input method's text and typed keys come into each by its rule, and the
// system clipboard carries the characters between them, with the exact bytes beside them
// only from the CP932 one, as another Zendrile process finds them.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QMimeData>

#include "GuiFixture.h"
#include "framework/base/Cp932.h"
#include "framework/docview/FrameWnd.h"
#include "framework/editmodel/EditModel.h"
#include "framework/encoding/Decode.h"
#include "framework/encoding/Unicode.h"
#include "framework/richedit/RichEditView.h"
#include "toolkit/qt/Clipboard.h"
#include "toolkit/qt/EditView.h"

namespace zen::gui_test {
namespace {

const std::string kUtf8Bytes = "\xF0\x40\xF0\x41\xF0\x42\xF0\x43 end\r\n";
const std::string kCp932Bytes = "\xF0\x40 end \x85\x40\r\n";

// An editing view on screen, one of two side by side in a frame.
struct Pane {
  CRichEditView view;
  zen::qt::EditView* editor = nullptr;
};

class Encodings : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(frame.Create(nullptr, "Zendrile", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 240)));
    int left = 0;
    for (Pane* pane : {&utf8, &cp932}) {
      ASSERT_TRUE(pane->view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(left, 0, left + 400, 200), &frame,
                                    AFX_IDW_PANE_FIRST + (left ? 1 : 0)));
      pane->view.OnInitialUpdate();
      pane->editor = dynamic_cast<zen::qt::EditView*>(Toolkit().widgetOf(pane->view.m_hWnd));
      ASSERT_NE(pane->editor, nullptr);
      left += 400;
    }
    auto* window = dynamic_cast<QMainWindow*>(Toolkit().widgetOf(frame.m_hWnd));
    ASSERT_NE(window, nullptr);
    window->show();
    // As opening a UTF-8 file decodes it.
    encoding::Decoded decoded = encoding::Decode(encoding::Encoding::Utf8, "😀é〜\uE000 end\n");
    Model(utf8).SetText(decoded.text);
    Model(utf8).Document().SetEncoding(decoded.state.encoding,
                                       std::make_unique<encoding::CodeTable>(std::move(decoded.state.table)));
    Model(cp932).SetText(kCp932Bytes);
    ASSERT_EQ(Model(utf8).GetText(), kUtf8Bytes);
    Settle();
  }
  void TearDown() override {
    for (Pane* pane : {&utf8, &cp932}) {
      if (pane->view.GetSafeHwnd()) pane->view.DestroyWindow();
    }
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    GuiTest::TearDown();
  }
  static edit::EditModel& Model(Pane& w) { return w.view.GetRichEditCtrl().GetModel(); }
  static std::string Bytes(Pane& w) { return Model(w).GetText(); }
  static std::string Characters(Pane& w) {
    return encoding::ToUtf8(Model(w).GetText(), Model(w).Document().Codes());
  }
  static void Commit(Pane& w, const QString& text) {
    w.editor->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w.editor, &event);
    Settle();
  }
  static void Key(Pane& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    w.editor->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w.editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w.editor, &release);
    Settle();
  }
  static const QMimeData& Clipboard() { return *QGuiApplication::clipboard()->mimeData(); }

  CFrameWnd frame;
  Pane utf8;
  Pane cp932;
};

TEST_F(Encodings, AnInputMethodsEmojiTakesTheUtf8DocumentsCodeAndIsAQuestionMarkInCp932) {
  const int beeps = Toolkit().beepCount();
  struct Case {
    Pane* window;
    QString commit;  // by an input method, else typed on a key
    QString key;
    std::string inserted;
  } cases[] = {
      {&utf8, u"😀"_qs, {}, "\xF0\x40"},
      {&utf8, u"日🎉"_qs, {}, "\x93\xFA\xF0\x44"},
      {&utf8, {}, u"é"_qs, "\xF0\x41"},
      {&cp932, u"日😀"_qs, {}, "\x93\xFA?"},
      {&cp932, u"〜\uE000"_qs, {}, "\x81\x60\xF0\x40"},
      {&cp932, {}, u"é"_qs, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.commit + c.key).toStdString());
    Pane& w = *c.window;
    const std::string before = Bytes(w);
    w.view.GetRichEditCtrl().SetSel(0, 0);
    if (!c.commit.isEmpty()) {
      Commit(w, c.commit);
    } else {
      Key(w, 0, Qt::NoModifier, c.key);
    }
    EXPECT_EQ(Bytes(w), c.inserted + before);
    w.view.GetRichEditCtrl().Undo();
  }
  EXPECT_EQ(Toolkit().beepCount(), beeps) << "nothing is refused";
}

TEST_F(Encodings, TheClipboardCarriesCharactersAndOnlyACp932DocumentsBytes) {
  // From UTF-8 into CP932: the text only; 😀 (F040 there) is no F040 here.
  utf8.view.GetRichEditCtrl().SetSel(0, 8);
  Key(utf8, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard().text(), u"😀é〜\uE000"_qs);
  EXPECT_FALSE(Clipboard().hasFormat(QLatin1String(zen::qt::Clipboard::kCp932Format)));
  cp932.view.GetRichEditCtrl().SetSel(0, 0);
  Key(cp932, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Bytes(cp932), "??\x81\x60\xF0\x40" + kCp932Bytes);

  // From CP932: its bytes beside the text. Into UTF-8 the characters go: U+E000 is F043 there,
  // the pair that is no character a new code for U+FFFD.
  Model(cp932).SetText(kCp932Bytes);
  cp932.view.GetRichEditCtrl().SetSel(0, 9);
  Key(cp932, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard().text(), u"\uE000 end \uFFFD"_qs);
  EXPECT_EQ(Clipboard().data(QLatin1String(zen::qt::Clipboard::kCp932Format)).toStdString(), "\xF0\x40 end \x85\x40");
  utf8.view.GetRichEditCtrl().SetSel(0, 0);
  Key(utf8, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Bytes(utf8), "\xF0\x43 end \xF0\x44" + kUtf8Bytes);
  EXPECT_EQ(Characters(utf8), "\uE000 end \uFFFD😀é〜\uE000 end\r\n");
}

// What another Zendrile process leaves on the clipboard: a copy from its CP932 document (its
// bytes beside the text), or from one in another encoding (the text alone).
TEST_F(Encodings, AnotherProcesssCopyPastesByEachDocumentsRule) {
  struct Case {
    const char* name;
    QString text;
    std::optional<QByteArray> bytes;
    std::string intoUtf8;   // inserted there
    std::string intoCp932;  // and there
  } cases[] = {
      {"from its CP932 document", u"[\uFFFD\uE000]"_qs, QByteArray("[\x85\x40\xF0\x40]"), "[\xF0\x44\xF0\x43]",
       "[\x85\x40\xF0\x40]"},
      {"from its UTF-8 document", u"[😀\uE000]"_qs, std::nullopt, "[\xF0\x40\xF0\x43]", "[?\xF0\x40]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = std::make_unique<QMimeData>();
    data->setText(c.text);
    if (c.bytes) data->setData(QLatin1String(zen::qt::Clipboard::kCp932Format), *c.bytes);
    QGuiApplication::clipboard()->setMimeData(data.release());
    Settle();
    for (Pane* w : {&utf8, &cp932}) {
      const std::string before = Bytes(*w);
      w->view.GetRichEditCtrl().SetSel(0, 0);
      Key(*w, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(Bytes(*w), (w == &utf8 ? c.intoUtf8 : c.intoCp932) + before);
      w->view.GetRichEditCtrl().Undo();
    }
  }
}

}  // namespace
}  // namespace zen::gui_test
