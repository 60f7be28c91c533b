// An input method's protocol with the editing view, as Qt's input-method events and queries
// carry it, without a real input method: the text being composed looks exactly as the same
// text typed there (in the middle of a line, wrapped, over a selection, with characters CP932
// lacks) while the document stays as it was; its clauses take the input method's formats and
// its cursor shows where it says; a commit types it, an empty composition gives it up; the text
// around the caret is read in UTF-16 units for reconversion, and a commit's replacement
// removes the text it names.
#include <QInputMethodEvent>
#include <QTextCharFormat>

#include "EditingWindow.h"
#include "GuiFixture.h"
#include "framework/editmodel/EditModel.h"
#include "framework/encoding/Decode.h"
#include "framework/encoding/Unicode.h"

namespace zen::gui_test {
namespace {

using Attribute = QInputMethodEvent::Attribute;
using Surface = zen::toolkit::EditSurface;

std::string Cp932(const char* utf8) { return CString::FromUtf8(utf8).str(); }

QTextCharFormat Plain() {
  QTextCharFormat format;
  format.setUnderlineStyle(QTextCharFormat::NoUnderline);
  return format;
}

class InputMethod : public GuiTest {
 public:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(window.Open(520, 300));
    editor = window.editor;
    editor->activateWindow();
    editor->setFocus();
    Settle();
  }
  void TearDown() override {
    window.Close();
    GuiTest::TearDown();
  }
  edit::EditModel& Model() { return window.view.GetRichEditCtrl().GetModel(); }
  Surface& View() { return *editor->surface(); }
  void Wrap(bool on) {
    window.view.m_nWordWrap = on ? CRichEditView::WrapToWindow : CRichEditView::WrapNone;
    window.view.WrapChanged();
  }
  // The document read from a UTF-8 file of this text, as opening it decodes it.
  void Utf8Text(const char* utf8) {
    encoding::Decoded decoded = encoding::Decode(encoding::Encoding::Utf8, utf8);
    Model().SetText(decoded.text);
    Model().Document().SetEncoding(decoded.state.encoding, std::make_unique<encoding::CodeTable>(std::move(decoded.state.table)));
  }
  std::string Characters() { return encoding::ToUtf8(Model().GetText(), Model().Document().Codes()); }
  void Send(QInputMethodEvent& event) {
    QApplication::sendEvent(editor, &event);
    Settle();
  }
  void Preedit(const QString& text, const QList<Attribute>& attributes) {
    QInputMethodEvent event(text, attributes);
    Send(event);
  }
  void Commit(const QString& text, int from = 0, int length = 0) {
    QInputMethodEvent event;
    event.setCommitString(text, from, length);
    Send(event);
  }
  QVariant Query(Qt::InputMethodQuery query) { return static_cast<QWidget*>(editor)->inputMethodQuery(query); }
  // The text area as shown with the caret on (it blinks).
  QImage Shown() {
    QImage image;
    for (int tries = 0; tries < 5; ++tries) {
      if (!editor->caretShown()) {
        editor->clearFocus();
        editor->setFocus();
        Settle();
      }
      image = editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      if (editor->caretShown()) return image;
    }
    ADD_FAILURE() << "the caret does not show";
    return image;
  }
  // The composition's glyphs on a display line, by their index in it.
  std::vector<Surface::Glyph> Composed(int line) {
    std::vector<Surface::Glyph> glyphs;
    const Surface::Piece piece = View().LinePiece(line, 0, 1 << 30);
    for (const Surface::GlyphRun& run : piece.runs) {
      for (int i = run.begin; run.composing && i < run.end; ++i) glyphs.push_back(piece.glyphs[static_cast<std::size_t>(i)]);
    }
    return glyphs;
  }
  std::u32string ShownCharacters(int line) {
    std::u32string shown;
    for (const Surface::Glyph& glyph : View().LinePiece(line, 0, 1 << 30).glyphs) shown += glyph.code;
    return shown;
  }
  // Pixels that differ between two pictures of the text area.
  static int Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differ;
  }
  // Pixels of a colour inside a rectangle.
  static int Count(const QImage& image, const QRect& area, QColor color) {
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
      for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
        count += image.pixelColor(x, y) == color ? 1 : 0;
      }
    }
    return count;
  }

  EditingWindow window;
  zen::qt::EditView* editor = nullptr;
};

// Composed and then committed in plain clauses, the window shows the same pixels (the caret
// after the text in both); composing left the document as it was.
TEST_F(InputMethod, TheCompositionLooksExactlyAsTheTextTypedThere) {
  struct Scene {
    const char* name;
    std::string text;  // UTF-8: the document is read from a UTF-8 file of it
    int selStart;
    int selEnd;
    bool wrap;
    QString composition;
    bool moreLines = false;  // it wraps the line onto one more
  } scenes[] = {
      {"middle of a line", "abcdef\nsecond", 3, 3, false, u"にほんご"_qs},
      {"a tab after it", "ab\tcd", 1, 1, false, u"日本語"_qs},
      {"over a selection", "one two three", 4, 7, false, u"二"_qs},
      {"wrapped with the line", std::string(40, 'a') + " " + std::string(16, 'b') + " cc", 20, 20, true,
       u"にほんごのぶんしょうをにゅうりょくします"_qs, true},
      {"what CP932 lacks", "ab\n", 1, 1, false, u"😀é"_qs},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    Utf8Text(scene.text.c_str());
    Wrap(scene.wrap);
    Model().SetSel(scene.selStart, scene.selEnd);
    Model().EmptyUndoBuffer();
    Model().SetModify(false);
    const std::string text = Model().GetText();
    const int lines = View().LineCount();
    Preedit(scene.composition, {Attribute(QInputMethodEvent::TextFormat, 0, static_cast<int>(scene.composition.size()), Plain())});
    const QImage composing = Shown();
    EXPECT_EQ(Model().GetText(), text);
    EXPECT_FALSE(Model().CanUndo());
    EXPECT_FALSE(Model().GetModify());
    EXPECT_EQ(View().LineCount(), lines + (scene.moreLines ? 1 : 0));
    Commit(scene.composition);
    EXPECT_NE(Model().GetText(), text);
    EXPECT_EQ(Differences(composing, Shown()), 0);
  }
}

TEST_F(InputMethod, AnEmptyCompositionGivesItUp) {
  Model().SetText("abcdef");
  Model().SetSel(3, 3);
  const QImage before = Shown();
  Preedit(u"にほ"_qs, {});
  EXPECT_EQ(ShownCharacters(0), U"abcにほdef");
  Preedit({}, {});
  EXPECT_EQ(ShownCharacters(0), U"abcdef");
  EXPECT_EQ(Differences(Shown(), before), 0);
  EXPECT_EQ(Model().GetText(), "abcdef");
  EXPECT_FALSE(Model().CanUndo());
}

// As fcitx5 shows mozc's conversion: the clause typed so far dashed, the one being converted
// highlighted, no cursor; the candidates go to the converted clause.
TEST_F(InputMethod, ClausesTakeTheInputMethodsFormatsAndTheCursorShowsWhereItSays) {
  Model().SetText("ab");
  Model().SetSel(1, 1);
  QTextCharFormat dashed;
  dashed.setUnderlineStyle(QTextCharFormat::DashUnderline);
  QTextCharFormat focused;
  const QColor blue(0, 0, 200);
  focused.setBackground(blue);
  focused.setForeground(Qt::white);
  const QString text = u"日本語を"_qs;
  Preedit(text, {Attribute(QInputMethodEvent::TextFormat, 0, 2, dashed), Attribute(QInputMethodEvent::TextFormat, 2, 2, focused),
                 Attribute(QInputMethodEvent::Cursor, 2, 0)});
  const std::vector<Surface::Glyph> glyphs = Composed(0);
  ASSERT_EQ(glyphs.size(), 4u);
  const QImage image = editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int height = View().LineHeight();
  const QRect first(glyphs[0].x, 0, glyphs[2].x - glyphs[0].x, height);
  const QRect second(glyphs[2].x, 0, glyphs[3].x + glyphs[3].width - glyphs[2].x, height);
  EXPECT_GT(Count(image, second, blue), second.width() * second.height() / 3);  // the rest white glyphs
  EXPECT_EQ(Count(image, first, blue), 0);
  // Dashes under the first clause: its last row is partly the text's colour, partly not.
  const QRect underline(first.left() + 2, height - 1, first.width() - 4, 1);
  const QColor text_color = editor->palette().color(QPalette::Text);
  EXPECT_GT(Count(image, underline, text_color), 2);
  EXPECT_LT(Count(image, underline, text_color), underline.width() - 2);
  EXPECT_FALSE(View().CaretAt());
  EXPECT_EQ(Query(Qt::ImCursorRectangle).toRect().left(), glyphs[2].x + editor->viewport()->x());

  // Typing on: the cursor shown after the second character, drawn as the caret.
  Preedit(text, {Attribute(QInputMethodEvent::Cursor, 2, 1)});
  const QImage typing = Shown();
  const QRect caret(glyphs[2].x, 1, 2, height - 2);
  EXPECT_EQ(Count(typing, caret, text_color), caret.width() * caret.height());
  EXPECT_EQ(Query(Qt::ImCursorRectangle).toRect().left(), glyphs[2].x + editor->viewport()->x());
  EXPECT_EQ(Model().GetText(), "ab");
}

// Near the window's right edge a composition that passes it scrolls the text so that its cursor
// shows, and the candidates' rectangle stays inside the window.
TEST_F(InputMethod, TheCandidatesRectangleStaysInsideTheWindowNearItsEdge) {
  // A line that ends a little before the window's edge, the caret at its end.
  std::string line;
  while (View().XOfPosition(static_cast<int>(line.size())) < editor->viewport()->width() - 30) {
    line += 'x';
    Model().SetText(line);
  }
  Model().SetSel(static_cast<int>(line.size()), static_cast<int>(line.size()));
  const int offset = View().HorizontalOffset();
  Preedit(u"にほんごのぶんしょう"_qs, {});
  EXPECT_GT(View().HorizontalOffset(), offset);
  const QRect at = Query(Qt::ImCursorRectangle).toRect();
  EXPECT_TRUE(editor->viewport()->geometry().contains(at)) << at.x() << "," << at.y();
  const std::vector<Surface::Glyph> glyphs = Composed(0);
  ASSERT_FALSE(glyphs.empty());
  EXPECT_EQ(at.left(), glyphs.back().x + glyphs.back().width - View().HorizontalOffset() + editor->viewport()->x());
}

// Mozc takes a selected word back through fcitx5: it reads the text around the caret, asks for
// a deletion that Qt's rule leaves to the composition (the selection is replaced once
// composing starts), composes in the word's place and commits over it.
TEST_F(InputMethod, ASelectedWordIsReadAroundTheCaretAndComposedAgainInItsPlace) {
  Model().SetText(Cp932("一行目\r\nその日本語の文\r\n三行目"));
  Model().SetSel(12, 18);  // 日本語
  EXPECT_EQ(Query(Qt::ImSurroundingText).toString(), u"その日本語の文"_qs);
  EXPECT_EQ(Query(Qt::ImCursorPosition).toInt(), 5);
  EXPECT_EQ(Query(Qt::ImAnchorPosition).toInt(), 2);
  EXPECT_EQ(Query(Qt::ImCurrentSelection).toString(), u"日本語"_qs);
  EXPECT_EQ(Query(Qt::ImTextBeforeCursor).toString(), u"その日本語"_qs);
  EXPECT_EQ(Query(Qt::ImTextAfterCursor).toString(), u"の文"_qs);
  Commit({}, 0, 0);  // the deletion fcitx5 makes of mozc's, less the selection
  Preedit(u"にほんご"_qs, {});
  EXPECT_EQ(ShownCharacters(1), U"そのにほんごの文");
  EXPECT_EQ(Model().GetText(), Cp932("一行目\r\nその日本語の文\r\n三行目"));
  Commit(u"ニホンゴ"_qs);
  EXPECT_EQ(Model().GetText(), Cp932("一行目\r\nそのニホンゴの文\r\n三行目"));
  EXPECT_EQ(ShownCharacters(1), U"そのニホンゴの文");

  // Offsets count UTF-16 units as Qt does: 😀 is two.
  Utf8Text("x😀ab");
  Model().SetSel(3, 5);  // "ab", after 😀's two bytes
  EXPECT_EQ(Query(Qt::ImSurroundingText).toString(), u"x😀ab"_qs);
  EXPECT_EQ(Query(Qt::ImAnchorPosition).toInt(), 3);
  EXPECT_EQ(Query(Qt::ImCursorPosition).toInt(), 5);
}

// A commit that names text around the caret to replace: the selection goes first, then the
// units counted from where it was.
TEST_F(InputMethod, ACommitReplacesTheTextItNamesAroundTheCaret) {
  struct Case {
    const char* text;
    int selStart;
    int selEnd;
    int from;
    int length;
    const char* expected;
  } cases[] = {
      {"abcdef", 4, 4, -2, 1, "abZdef"},
      {"abcdef", 2, 4, -1, 1, "aZef"},
      {"abcdef", 2, 2, 1, 2, "abcZf"},
      {"x😀ab", 3, 3, -2, 2, "xZab"},
  };
  for (const Case& c : cases) {
    Utf8Text(c.text);
    Model().SetSel(c.selStart, c.selEnd);
    Commit(u"Z"_qs, c.from, c.length);
    EXPECT_EQ(Characters(), c.expected) << c.text << " " << c.from << " " << c.length;
  }
}

}  // namespace
}  // namespace zen::gui_test
