// Bytes that form no CP932 character, on the screen and on paper: each one shows the same
// replacement glyph, as wide as the others, whichever byte it is (the C1 control 0x80
// included) and whether it stands alone, leads no trail byte or pairs into no character.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "framework/base/CString.h"
#include "framework/base/Cp932.h"
#include "framework/docview/FrameWnd.h"
#include "framework/editmodel/EditModel.h"
#include "framework/richedit/RichEditView.h"
#include "toolkit/qt/PageSurface.h"

namespace zen::gui_test {
namespace {

struct Bytes {
  const char* what;
  std::string bytes;
};
// The first is the reference: a lead and trail byte pair that holds no character.
const std::vector<Bytes> kInvalid = {
    {"a pair with no character", "\x85\x40"},
    {"0x80 (the C1 control U+0080 to some codecs)", "\x80"},
    {"0xA0", "\xA0"},
    {"0xFD", "\xFD"},
    {"0xFE", "\xFE"},
    {"0xFF", "\xFF"},
    {"a lead byte at the end of the text", "\x81"},
    {"a user-defined character, which no face draws", "\xF0\x40"},
};

// Whether any pixel of the image differs from its top left one (the background).
bool HasInk(const QImage& image) {
  const QRgb ground = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != ground) return true;
    }
  }
  return false;
}

CHARFORMAT GothicFormat(int twips) {
  CHARFORMAT format{};
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR;
  format.dwEffects = CFE_AUTOCOLOR;
  format.yHeight = twips;
  std::strcpy(format.szFaceName, CString::FromUtf8("ＭＳ ゴシック").str().c_str());
  return format;
}

class InvalidBytes : public GuiTest {
 protected:
  void TearDown() override {
    if (view.GetSafeHwnd()) view.DestroyWindow();
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    GuiTest::TearDown();
  }
  CFrameWnd frame;
  CRichEditView view;
};

// An editing window with each on a line of its own: the lines are as wide, and look the same.
TEST_F(InvalidBytes, LookTheSameOnTheScreen) {
  ASSERT_TRUE(frame.Create(nullptr, "Zendrile", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
  ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 360), &frame, AFX_IDW_PANE_FIRST));
  view.OnInitialUpdate();
  std::string text;
  for (const Bytes& b : kInvalid) text += b.bytes + "\r\n";
  view.SetWindowText(text.c_str());
  CHARFORMAT format = GothicFormat(240);
  view.GetRichEditCtrl().SetDefaultCharFormat(format);
  const long end = view.GetRichEditCtrl().GetTextLength();
  view.GetRichEditCtrl().SetSel(end, end);  // the caret on the empty last line
  Settle();

  const edit::EditModel& model = view.GetRichEditCtrl().GetModel();
  auto* editor = dynamic_cast<QAbstractScrollArea*>(Toolkit().widgetOf(view.m_hWnd));
  ASSERT_NE(editor, nullptr);
  const QImage shown = editor->viewport()->grab().toImage();
  const int height = model.GetViewportHeight() / model.GetPageLines();
  ASSERT_GT(height, 0);
  const auto widthOf = [&](int line) { return model.XFromPosition(model.LineIndex(line) + model.LineLength(model.LineIndex(line))); };
  const int width = widthOf(0);
  ASSERT_GT(width, 0);
  // Each line's cell, as wide as the replacement glyph and a little more.
  const auto cell = [&](int line) { return shown.copy(0, line * height, width + 4, height); };
  ASSERT_TRUE(HasInk(cell(0)));
  for (std::size_t i = 1; i < kInvalid.size(); ++i) {
    const int line = static_cast<int>(i);
    EXPECT_EQ(widthOf(line), width) << kInvalid[i].what;
    EXPECT_TRUE(cell(line) == cell(0)) << kInvalid[i].what;
  }
}

// A printed page (and the preview, which draws on the same surface): each is as wide, and
// is drawn the same.
TEST_F(InvalidBytes, LookTheSameOnPaper) {
  zen::toolkit::PageGeometry geometry;
  geometry.dpiX = geometry.dpiY = 150;
  zen::qt::PageSurface page(geometry);
  QImage paper(400, 60 * static_cast<int>(kInvalid.size()), QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  page.setPainter(&painter);
  const CHARFORMAT format = GothicFormat(200);
  // A page is given the characters the bytes show as.
  const auto shown = [](std::size_t i) { return cp932::ToUtf8(kInvalid[i].bytes); };
  const int width = page.TextWidth(format, shown(0));
  ASSERT_GT(width, 0);
  const int lineHeight = page.LineHeight(format);
  for (std::size_t i = 0; i < kInvalid.size(); ++i) {
    EXPECT_EQ(page.TextWidth(format, shown(i)), width) << kInvalid[i].what;
    page.DrawText(10, static_cast<int>(i) * 60 + page.Ascent(format) + 10, format, shown(i));
  }
  painter.end();
  const auto cell = [&](std::size_t i) { return paper.copy(0, static_cast<int>(i) * 60, 10 + width + 10, lineHeight + 20); };
  ASSERT_TRUE(HasInk(cell(0)));
  for (std::size_t i = 1; i < kInvalid.size(); ++i) EXPECT_TRUE(cell(i) == cell(0)) << kInvalid[i].what;
}

}  // namespace
}  // namespace zen::gui_test
