// CFont: point sizes become screen pixels, and a window's font handle resolves to its face
// and size.
#include "StandIns.h"

#include <cstring>

#include "framework/window/Font.h"

namespace standin {
namespace {

class Fonts : public Fixture {};

// Height is tenths * dpi / 720, negated because a negative lfHeight means character height rather
// than cell height. At 96 dpi, 120 tenths (12 points) gives 16 pixels and 105 gives 14; at 120
// dpi, 120 tenths gives 20.
TEST_F(Fonts, APointFontGetsItsPixelHeightFromTheScreen) {
  struct Case {
    int dpi;
    int tenths;
    LONG height;
  } cases[] = {{96, 120, -16}, {96, 90, -12}, {120, 120, -20}, {96, 105, -14}};
  for (const Case& c : cases) {
    // Must be set before CreatePointFont, since the expected pixel height depends on the screen's
    // dpi at that moment.
    tk.dpi = c.dpi;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(c.tenths, CString::FromUtf8("ＭＳ ゴシック")));
    LOGFONT lf;
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, c.height) << c.dpi << " dpi, " << c.tenths;
    EXPECT_EQ(CString(lf.lfFaceName), CString::FromUtf8("ＭＳ ゴシック"));
    auto info = zen::window::GetFontInfo(font);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pointTenths, c.tenths);
    // A twip is a twentieth of a point, so a tenth of a point is two twips: 120 tenths become 240.
    EXPECT_EQ(info->ToFontSpec().heightTwips, c.tenths * 2);
  }
}

TEST_F(Fonts, AFontFromALogFontKeepsItsFieldsAndAPointSize) {
  LOGFONT lf{};
  // At the scripted toolkit's default 96 dpi, 16 pixels convert back to 16 * 720 / 96 = 120
  // tenths, the size expected below.
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  std::strcpy(lf.lfFaceName, "System");
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  EXPECT_FALSE(font.CreateFontIndirect(&lf));  // holds one already
  auto info = zen::window::GetFontInfo(font);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->pointTenths, 120);
  const auto fontSpec = info->ToFontSpec();
  EXPECT_EQ(fontSpec.face, "System");
  EXPECT_EQ(fontSpec.weight, FW_BOLD);
  EXPECT_TRUE(fontSpec.italic);
}

TEST_F(Fonts, AWindowsFontHandleResolvesUntilTheFontIsDeleted) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(100, "Face"));
  main.SetFont(&font);
  EXPECT_EQ(main.GetFont(), &font);
  // The handle is fetched while the font still exists, so the lookups after DeleteObject test a
  // stale value.
  const HFONT handle = reinterpret_cast<HFONT>(main.SendMessage(WM_GETFONT));
  EXPECT_EQ(zen::window::GetFontInfo(handle)->pointTenths, 100);
  ASSERT_TRUE(font.DeleteObject());
  EXPECT_FALSE(zen::window::GetFontInfo(handle));
  EXPECT_EQ(CFont::FromHandle(handle), nullptr);
  CFont next;
  // Same size and face as the deleted font, so only the handle can tell them apart; a reused value
  // would make a stale handle resolve to this font.
  ASSERT_TRUE(next.CreatePointFont(100, "Face"));
  EXPECT_NE(static_cast<HFONT>(next), handle);  // handles are not reused
}

// Run-time classes: the document template creates objects by class.
class Creatable : public CWnd {
  DECLARE_DYNCREATE(Creatable)
};
IMPLEMENT_DYNCREATE(Creatable, CWnd)
class Unrelated : public CObject {};

TEST(RuntimeClass, DynCreateClassesAreMadeByClassAndKnowTheirBases) {
  const CRuntimeClass* rc = RUNTIME_CLASS(Creatable);
  EXPECT_STREQ(rc->m_lpszClassName, "Creatable");
  std::unique_ptr<CObject> object = rc->CreateObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_FALSE(CCmdTarget().IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_NE(rc->CreateObjectAs<CWnd>(), nullptr);
  // Creatable does not derive from Unrelated, so typed creation gives null instead of a wrongly
  // cast pointer.
  EXPECT_EQ(rc->CreateObjectAs<Unrelated>(), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CCmdTarget)->CreateObject(), nullptr);  // not DYNCREATE
}

}  // namespace
}  // namespace standin
