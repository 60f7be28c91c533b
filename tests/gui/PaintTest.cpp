// What an editing window paints: each character's glyph where the edit control's model puts
// it, in its run's font and colour, the selection behind it, the replacement glyph for bytes
// that form no character, the caret; over tabs, mixed formats, long lines scrolled sideways,
// word wrap on and off. The window's pixels are compared with a picture the test draws itself,
// a glyph at a time, at the x the model gives each character (XFromPosition).
#include <QAbstractScrollArea>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "EditingWindow.h"
#include "GuiFixture.h"
#include "framework/base/CString.h"
#include "framework/base/Cp932.h"
#include "framework/editmodel/EditModel.h"
#include "framework/toolkit/Toolkit.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Text.h"

namespace zen::gui_test {
namespace {

// Paints the same text twice, once by the editing window and once by the test, and counts the
// pixels that differ. A scene fills the window through the view and its edit control; Shown then
// grabs the viewport, while Reference builds the expected picture from the model's lines, format
// runs, x positions, selection and caret. Positions are byte offsets into the CP932 text
// throughout. The scenes run one after another in one window, so word wrap, default format and
// overwrite mode are put back after each.
std::string Cp932(const char* utf8) { return CString::FromUtf8(utf8).str(); }

// A COLORREF keeps red in its lowest byte, a QRgb keeps blue there, so the parts are passed one by
// one: RGB(200, 0, 0) stays red instead of turning blue.
QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// PlainText stops Qt from guessing whether the text is markup. The identity transform fits the
// painter in Reference, which is neither scaled nor rotated.
QStaticText Prepared(const QString& text, const QFont& font) {
  QStaticText prepared(text);
  prepared.setTextFormat(Qt::PlainText);
  prepared.setPerformanceHint(QStaticText::AggressiveCaching);
  prepared.prepare(QTransform(), font);
  return prepared;
}

class Painting : public GuiTest {
 public:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(window.Open(520, 340));
    // Taken only after Open has succeeded; until then the pointer is null.
    editor = window.editor;
    // Heights are in twips, twenty to a point: 240 is 12 points.
    SetDefault("ＭＳ ゴシック", 240, 0);
  }
  void TearDown() override {
    window.Close();
    GuiTest::TearDown();
  }
  edit::EditModel& Model() { return view.GetRichEditCtrl().GetModel(); }
  void SetDefault(const char* face, int twips, DWORD effects) {
    CHARFORMAT format{};
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_COLOR;
    format.dwEffects = CFE_AUTOCOLOR | effects;
    format.yHeight = twips;
    // The structure starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name keeps
    // its ending null.
    std::strncpy(format.szFaceName, Cp932(face).c_str(), LF_FACESIZE - 1);
    view.GetRichEditCtrl().SetDefaultCharFormat(format);
  }
  // Formats [start, end) as the font and colour commands would.
  void Format(int start, int end, DWORD mask, DWORD effects, COLORREF color = 0, int twips = 0, const char* face = nullptr) {
    CHARFORMAT format{};
    format.dwMask = mask;
    format.dwEffects = effects;
    format.crTextColor = color;
    format.yHeight = twips;
    if (face) std::strncpy(format.szFaceName, Cp932(face).c_str(), LF_FACESIZE - 1);
    // The format goes in by way of the selection, which stays on [start, end) afterwards. A scene
    // that wants another selection must set it after its last call of Format.
    view.GetRichEditCtrl().SetSel(start, end);
    view.GetRichEditCtrl().SetSelectionCharFormat(format);
  }
  void Wrap(bool on) {
    view.m_nWordWrap = on ? CRichEditView::WrapToWindow : CRichEditView::WrapNone;
    view.WrapChanged();
  }
  // Converted to the format Reference draws in, so that equal colours are equal pixel values.
  QImage Shown() { return editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The window's text area drawn from the model alone: each character's glyph on its own at
  // the x the model gives it, as wide as the model says (up to the next character's x).
  QImage Reference(bool caretShown) {
    edit::EditModel& model = Model();
    auto& metrics = Toolkit().Metrics();
    const QPalette palette = editor->palette();
    const QSize size = editor->viewport()->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Base));
    QPainter painter(&image);
    const CHARFORMAT defaults = model.GetDefaultCharFormat();
    const toolkit::FontSpec defaultFont = toolkit::FontSpecOf(defaults);
    const int height = metrics.LineHeight(defaultFont);
    const int baseline = metrics.Ascent(defaultFont);
    const int xOffset = model.HorizontalOffset();
    const int first = model.FirstVisibleLine();
    int selStart = 0;
    int selEnd = 0;
    model.GetSel(selStart, selEnd);
    // The loop below tests selStart <= pos < selEnd, which needs the ends in ascending order.
    if (selStart > selEnd) std::swap(selStart, selEnd);
    // Goes on until a row would start below the window, so a last row that is only partly visible
    // is drawn too.
    for (int line = first; line < model.ShownLineCount() && (line - first) * height < size.height(); ++line) {
      const int top = (line - first) * height;
      const int start = model.ShownLineStart(line);
      const std::string text = model.GetDisplayLineText(line);
      const int textEnd = start + static_cast<int>(text.size());
      // An empty line has no character to move this on, so the mark for its selected line break
      // then stands at the line's start.
      int lineEndX = model.XFromPosition(start);
      for (const edit::EditModel::FormatRun& run : model.GetFormatRuns(start, textEnd)) {
        if (run.length == 0) continue;
        const QFont font = zen::qt::fontFromSpec(toolkit::FontSpecOf(run.format));
        const QFont replacement = zen::qt::replacementGlyphFont(font);
        // Runs share the baseline of the default font. With a default ascent of 14 and a run
        // ascent of 21, the run's text starts 7 pixels above the row's top.
        const int runTop = top + baseline - metrics.Ascent(toolkit::FontSpecOf(run.format));
        const QColor color = (run.format.dwEffects & CFE_AUTOCOLOR) ? palette.color(QPalette::Text) : ColorOf(run.format.crTextColor);
        for (int pos = run.start; pos < run.start + run.length;) {
          // pos counts from the start of the document but text holds this line alone, hence the
          // subtraction. decoded.length moves the loop on, by two for a double-byte character.
          const cp932::Decoded decoded = cp932::DecodeAt(text, static_cast<std::size_t>(pos - start));
          const int next = pos + static_cast<int>(decoded.length);
          // The model's x values run from the start of the line; taking off the scroll offset
          // turns them into window coordinates.
          const int x = model.XFromPosition(pos) - xOffset;
          // The last character of a wrapped line: the next one starts the next line.
          const int right = next < textEnd || line + 1 >= model.ShownLineCount() || model.ShownLineStart(line + 1) > textEnd
                                ? model.XFromPosition(next) - xOffset
                                : x + LastWidth(text.substr(static_cast<std::size_t>(pos - start), decoded.length), run.format,
                                                x + xOffset);
          lineEndX = right + xOffset;
          // The end of the selection is not part of it: with [5, 40) the character at 39 is
          // highlighted and the one at 40 is not.
          const bool selected = pos >= selStart && pos < selEnd;
          // The background goes down before the glyph, which it would otherwise cover.
          if (selected) painter.fillRect(QRect(x, top, right - x, height), palette.color(QPalette::Highlight));
          painter.setPen(selected ? palette.color(QPalette::HighlightedText) : color);
          // A tab gets its width and its highlight but no glyph.
          if (decoded.code != U'\t') {
            const bool replaced = zen::qt::showsReplacementGlyph(decoded.code);
            const QFont& drawn = replaced ? replacement : font;
            painter.setFont(drawn);
            painter.drawStaticText(QPointF(x, runTop), Prepared(replaced ? QString(QChar(0xFFFD)) : QString::fromUcs4(&decoded.code, 1), drawn));
          }
          pos = next;
        }
      }
      // Tells a real line break from a wrap. With textEnd at 20, a next line starting at 22 has CR
      // LF in between, while one starting at 20 only continues the same text.
      const bool breakFollows = line + 1 < model.ShownLineCount() && model.ShownLineStart(line + 1) > textEnd;
      // A selected line break shows as a narrow strip after the text: a height of 16 gives max(4,
      // 5), so 5 pixels. A selection that stops exactly at textEnd does not include the break and
      // gets no strip.
      if (breakFollows && textEnd >= selStart && textEnd < selEnd) {
        painter.fillRect(QRect(lineEndX - xOffset, top, std::max(4, height / 3), height), palette.color(QPalette::Highlight));
      }
    }
    if (caretShown && selStart == selEnd) {
      const int caret = model.GetCaret();
      const QPoint at(model.XFromPosition(caret) - xOffset, (model.ShownLineOf(caret) - first) * height);
      if (model.GetOverwrite()) {
        // The block is as wide as the character under it, so it covers both halves of a
        // double-byte one.
        const int width = model.XFromPosition(model.NextCharInLine(caret)) - model.XFromPosition(caret);
        // Drawing white with XOR inverts what is already there, black to white and white to black,
        // so the character under the block stays readable. It must therefore come after the
        // glyphs.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(at, QSize(width, height)), Qt::white);
      } else {
        const QColor caretColor = (defaults.dwEffects & CFE_AUTOCOLOR) ? palette.color(QPalette::Text) : ColorOf(defaults.crTextColor);
        painter.fillRect(QRect(at, QSize(2, height)), caretColor);
      }
    }
    return image;
  }
  // The width of a wrapped line's last character, measured as the window measures: tabs
  // stop every eight spaces of the default format.
  int LastWidth(const std::string& character, const CHARFORMAT& format, int x) {
    auto& metrics = Toolkit().Metrics();
    if (character == "\t") {
      // The lower limit of 1 keeps the division below from dividing by zero when a blank measures
      // nothing.
      const int stop = 8 * std::max(1, metrics.TextWidth(toolkit::FontSpecOf(Model().GetDefaultCharFormat()), " "));
      // x is measured without the scroll offset, as tab stops belong to the line and not to the
      // window. With a stop every 64 pixels, a tab at 70 reaches 128 and is 58 wide; one at
      // exactly 64 is a full 64 wide.
      return (x / stop + 1) * stop - x;
    }
    return std::max(1, metrics.TextWidth(toolkit::FontSpecOf(format), cp932::ToUtf8(character)));
  }
  // The pixels that differ, written beside each other into the temporary folder when any do.
  int Differences(const QImage& shown, const QImage& expected, const std::string& name) {
    // Pictures of different sizes cannot be compared pixel by pixel, so the whole shown picture
    // counts as different and no files are written.
    if (shown.size() != expected.size()) return shown.width() * shown.height();
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != expected.pixel(x, y);
    }
    if (differ > 0) {
      shown.save(QDir::temp().filePath(QString::fromStdString("paint-" + name + "-shown.png")));
      expected.save(QDir::temp().filePath(QString::fromStdString("paint-" + name + "-expected.png")));
    }
    return differ;
  }

  EditingWindow window;
  // Refers into window, which must stay declared before it so that it is constructed first.
  CRichEditView& view = window.view;
  zen::qt::EditView* editor = nullptr;
};

struct Scene {
  const char* name;
  std::function<void(Painting&)> setUp;
};

const std::string kTabs = Cp932("日本語\tタブ\t区切り\r\n\tインデント\t\tabc\r\nx\ty\tz\t全角\t半角ｶﾅ");
// The stray bytes are joined on outside Cp932, because that function takes UTF-8 and they are not
// valid UTF-8.
const std::string kInvalid = Cp932("前") + "\x85\x40" + Cp932("後") + " \x80 \xA0 \xFD \xFE \xFF " + "\xF0\x40" + " \x81";

std::string LongLine() {
  std::string line = Cp932("長い行：");
  while (line.size() < 60000) line += Cp932("これはとても長い行で、ウィンドウの幅を超えて続きます。abc\t");
  // Eight bytes of heading and 58 for each round: 1034 rounds reach 59980, so one more is added
  // and the line is 60038 bytes long. The scenes rely on getting the same text at every call.
  return line;
}

const std::vector<Scene> kScenes = {
    {"tabs", [](Painting& t) { t.view.SetWindowText(kTabs.c_str()); }},
    {"mixed_formats",
     [](Painting& t) {
       t.view.SetWindowText(Cp932("太字と斜体、下線と取消線、色と大きさ Bold Italic\r\n二行目も同じ書式です").c_str());
       // Offsets count bytes, two for each of these characters: 0 to 4 is "太字", 6 to 10 is "斜体".
       t.Format(0, 4, CFM_BOLD, CFE_BOLD);
       t.Format(6, 10, CFM_ITALIC, CFE_ITALIC);
       t.Format(12, 16, CFM_UNDERLINE, CFE_UNDERLINE);
       t.Format(16, 22, CFM_STRIKEOUT | CFM_COLOR, CFE_STRIKEOUT, RGB(200, 0, 0));
       // 360 twips are 18 points against the default 12, so this run has to share a baseline with
       // smaller text.
       t.Format(22, 30, CFM_SIZE | CFM_COLOR, 0, RGB(0, 0, 220), 360);
       t.Format(40, 60, CFM_ITALIC | CFM_BOLD | CFM_COLOR, CFE_ITALIC | CFE_BOLD, RGB(0, 140, 0));
       // Drops the selection Format left behind, so that no highlight hides the colours.
       t.view.GetRichEditCtrl().SetSel(0, 0);
     }},
    {"proportional_face",
     [](Painting& t) {
       t.SetDefault("ＭＳ Ｐゴシック", 210, 0);
       t.view.SetWindowText(Cp932("プロポーショナル Wide and narrow: iiii WWWW\tタブ").c_str());
     }},
    {"selection",
     [](Painting& t) {
       t.view.SetWindowText(kTabs.c_str());
       t.view.GetRichEditCtrl().SetSel(5, 40);  // over two line breaks, from a tab's middle line
     }},
    {"selected_formats",
     [](Painting& t) {
       t.view.SetWindowText(Cp932("選択された斜体 italic and 色 colour\r\n次の行").c_str());
       t.Format(5, 20, CFM_ITALIC | CFM_COLOR, CFE_ITALIC, RGB(200, 0, 0));
       t.view.GetRichEditCtrl().SetSel(3, 30);
     }},
    {"long_line_at_its_end",
     [](Painting& t) {
       const std::string text = Cp932("一行目\r\n") + LongLine() + Cp932("\r\n最後の行");
       t.view.SetWindowText(text.c_str());
       // The offset just past the long line's last character: 8 bytes for the first line with its
       // CR LF, plus the long line.
       const long end = static_cast<long>(Cp932("一行目\r\n").size() + LongLine().size());
       t.view.GetRichEditCtrl().SetSel(end - 40, end - 3);
     }},
    {"scrolled_sideways",
     [](Painting& t) {
       t.view.SetWindowText((LongLine() + "\r\n" + kTabs).c_str());
       t.view.GetRichEditCtrl().SetSel(301, 301);  // the caret far right: the window scrolls
       t.view.GetRichEditCtrl().SetSel(250, 320);
     }},
    {"wrapped",
     [](Painting& t) {
       // The cut falls between two characters: 8 bytes of heading, ten rounds of 58 and six
       // double-byte characters make exactly 600.
       t.view.SetWindowText((LongLine().substr(0, 600) + "\r\n" + kTabs).c_str());
       t.Wrap(true);
       t.view.GetRichEditCtrl().SetSel(100, 420);
     }},
    {"invalid_bytes",
     [](Painting& t) {
       t.view.SetWindowText((kInvalid + "\r\n" + kInvalid).c_str());
       t.Format(0, 8, CFM_BOLD, CFE_BOLD);
       // The first copy and its CR LF take size + 2 bytes, so the selection covers the first ten
       // bytes of the second copy, while the bold run lies in the first.
       t.view.GetRichEditCtrl().SetSel(static_cast<long>(kInvalid.size()) + 2, static_cast<long>(kInvalid.size()) + 12);
     }},
    {"block_caret",
     [](Painting& t) {
       t.view.SetWindowText(kTabs.c_str());
       t.view.SendMessage(WM_KEYDOWN, VK_INSERT, 0);  // typing overwrites
       t.view.GetRichEditCtrl().SetSel(2, 2);         // on the double-byte "本"
     }},
    {"caret",
     [](Painting& t) {
       t.view.SetWindowText(kTabs.c_str());
       t.view.GetRichEditCtrl().SetSel(8, 8);
     }},
};

TEST_F(Painting, EachGlyphIsDrawnWhereTheModelPutsIt) {
  for (const Scene& scene : kScenes) {
    scene.setUp(*this);
    editor->activateWindow();
    QImage shown;
    bool caret = false;
    // The caret may blink off between the focus change and the check, so a picture without it is
    // thrown away and taken again, up to three times.
    for (int tries = 0; tries < 3 && !caret; ++tries) {
      // The focus given anew shows the caret, which then blinks.
      editor->clearFocus();
      editor->setFocus();
      Settle();
      shown = Shown();
      caret = editor->caretShown();  // read at once, before it blinks
    }
    ASSERT_TRUE(caret) << scene.name << ": the view has the focus and shows its caret";
    EXPECT_EQ(Differences(shown, Reference(caret), scene.name), 0) << scene.name;
    Wrap(false);
    SetDefault("ＭＳ ゴシック", 240, 0);
    // The key toggles the mode, so it is sent only when the scene left overwriting on; sent every
    // time, it would turn overwriting on for the next scene.
    if (Model().GetOverwrite()) view.SendMessage(WM_KEYDOWN, VK_INSERT, 0);
  }
}

}  // namespace
}  // namespace zen::gui_test
