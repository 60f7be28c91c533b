// Word wrap in a real editing window: over a sweep of window widths, in fixed-pitch and
// proportional faces, upright, bold and slanted, no glyph of a wrapped row puts ink past the
// width of the area the text is painted in (the vertical bar covers what lies beyond).
#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <string>

#include "EditingWindow.h"
#include "GuiFixture.h"
#include "framework/base/CString.h"
#include "framework/base/Cp932.h"
#include "framework/editmodel/EditModel.h"
#include "toolkit/qt/Fonts.h"

namespace zen::gui_test {
namespace {

// Where a glyph's ink ends, in pixels from where it is drawn: drawn alone, the column after
// its rightmost inked pixel.
class InkRight {
 public:
  explicit InkRight(const QFont& font) : m_font(font) {}
  int operator()(char32_t code) {
    auto it = m_known.find(code);
    if (it != m_known.end()) return *it;
    constexpr int kLeft = 32;
    const int size = 4 * QFontMetrics(m_font).height() + kLeft;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(kLeft, size / 2), QString::fromUcs4(&code, 1));
    painter.end();
    int right = kLeft;
    for (int y = 0; y < size; ++y) {
      for (int x = right; x < size; ++x) {
        if (qAlpha(image.pixel(x, y)) > 0) right = x + 1;
      }
    }
    return *m_known.insert(code, right - kLeft);
  }

 private:
  QFont m_font;
  QHash<char32_t, int> m_known;
};

class WordWrapOnScreen : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(window.Open(600, 400));
    editor = window.editor;
    // Japanese with voiced marks at the right of their glyphs, Latin, digits, half-width kana.
    const std::string words = CString::FromUtf8(
        "ガギグゲゴざじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ日本語ソフト表示テキスト編集あいう alpha beta "
        "(a,b) 42 foo ｶﾞｷﾞｸﾞﾊﾟ AVYf&Wx ヴ").str();
    std::string text;
    for (int i = 0; i < 4; ++i) text += words;
    view.SetWindowText(text.c_str());
    view.m_nWordWrap = CRichEditView::WrapToWindow;
    view.WrapChanged();
  }
  void TearDown() override {
    window.Close();
    GuiTest::TearDown();
  }
  // The widest ink of the window's rows past the painted area's width (0 or less: none).
  int WorstOverflow(InkRight& inkRight) {
    const edit::EditModel& model = view.GetRichEditCtrl().GetModel();
    const int width = editor->viewport()->width();
    int worst = -width;
    for (int line = 0; line < model.ShownLineCount(); ++line) {
      const int start = model.ShownLineStart(line);
      const std::string row = model.GetDisplayLineText(line);
      for (std::size_t pos = 0; pos < row.size();) {
        const cp932::Decoded decoded = cp932::DecodeAt(row, pos);
        const int x = model.XFromPosition(start + static_cast<int>(pos)) - model.HorizontalOffset();
        if (decoded.code != U' ') worst = std::max(worst, x + inkRight(decoded.code) - width);
        pos += decoded.length;
      }
    }
    return worst;
  }

  EditingWindow window;
  CFrameWnd& frame = window.frame;
  CRichEditView& view = window.view;
  QAbstractScrollArea* editor = nullptr;
};

TEST_F(WordWrapOnScreen, NoGlyphsInkPassesTheEdgeOfTheTextArea) {
  struct Face {
    const char* face;
    int twips;
    DWORD effects;
  } faces[] = {
      {"ＭＳ ゴシック", 240, 0},  // the default appearance
      {"ＭＳ ゴシック", 210, 0},
      {"ＭＳ Ｐゴシック", 240, 0},
      {"ＭＳ Ｐゴシック", 200, 0},
      {"ＭＳ ゴシック", 240, CFE_BOLD},
      {"ＭＳ Ｐゴシック", 240, CFE_ITALIC},
  };
  for (const Face& f : faces) {
    CHARFORMAT format;
    view.GetRichEditCtrl().GetDefaultCharFormat(format);
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC;
    std::strncpy(format.szFaceName, CString::FromUtf8(f.face).str().c_str(), LF_FACESIZE - 1);
    format.yHeight = f.twips;
    format.dwEffects = (format.dwEffects & ~(CFE_BOLD | CFE_ITALIC)) | f.effects;
    view.GetRichEditCtrl().SetDefaultCharFormat(format);
    view.GetRichEditCtrl().GetDefaultCharFormat(format);
    InkRight inkRight(zen::qt::fontFromSpec(zen::toolkit::FontSpecOf(format)));  // the font the view paints in
    for (int width = 300; width <= 480; ++width) {
      frame.MoveWindow(0, 0, width, 400);
      Settle();
      ASSERT_GT(view.GetRichEditCtrl().GetLineCount(), 4) << "the text wraps";
      const int overflow = WorstOverflow(inkRight);
      EXPECT_LE(overflow, 0) << f.face << " " << f.twips << " effects " << f.effects << ", a window " << width
                             << " pixels wide";
      if (overflow > 0) break;  // one width tells
    }
  }
}

}  // namespace
}  // namespace zen::gui_test
