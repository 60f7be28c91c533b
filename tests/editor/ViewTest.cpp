// A new view's appearance from the application-wide state, its first update, word wrap per
// view, the settings written on a view's behalf, and plain text in and out.
#include <cstring>

#include "app/ProgramFixture.h"
#include "editor/ZendrileDoc.h"
#include "editor/ZendrileView.h"
#include "framework/docview/Document.h"
#include "framework/toolkit/EditSurface.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

// The helpers ask for the active view at each call, so after a new document, a new window or a
// window switch they speak of another view than before. A test that needs the earlier view keeps
// its own pointer.
class ViewTest : public ProgramFixture {
 protected:
  // What the active view's peer paints from.
  toolkit::EditSurface& Surface() const {
    // The surface is checked here so that a view without one ends in a clear script error instead
    // of a null dereference in a later expectation.
    toolkit::EditSurface* surface = tk->Peer(View().m_hWnd).surface;
    if (!surface) throw ScriptError("the view's peer has no surface");
    return *surface;
  }
  std::optional<toolkit::MenuEntry> WrapItem() const { return tk->MenuItemAsShown(MainHwnd(), ID_VIEW_WORDWRAP); }
  // A paragraph longer than the view is wide.
  std::string LongParagraph() const {
    CRect client;
    View().GetClientRect(&client);
    // With wrap on this fills three lines: a client area of 800 at a character width of 8 holds
    // 100, so the text has 205 characters and breaks into 100, 100 and 5.
    return std::string(static_cast<std::size_t>(client.Width() / tk->charWidth) * 2 + 5, 'w');
  }
};

TEST_F(ViewTest, ANewViewShowsTheAppearanceFromTheSettingsFile) {
  // The file has to exist before Start for the first view to take its values.
  WriteBytes(ProgramFile("Zendrile.ini"), Sj("20,ＭＳ ゴシック,10,20,30,1,40,50,60"));
  ASSERT_TRUE(Start());
  const CHARFORMAT format = Surface().DefaultFormat();
  // Heights are in twentieths of a point: 20 points are 400.
  EXPECT_EQ(format.yHeight, 400);
  EXPECT_EQ(std::string(format.szFaceName), Sj("ＭＳ ゴシック"));
  // The file lists blue, green, red, while a COLORREF keeps red in its low byte: 40,50,60 is red
  // 60, green 50, blue 40.
  EXPECT_EQ(format.crTextColor, static_cast<COLORREF>(60 + 50 * 256 + 40 * 65536));
  // With this effect set, the control would ignore crTextColor and use the system's text colour.
  EXPECT_FALSE(format.dwEffects & CFE_AUTOCOLOR);
  EXPECT_TRUE(Surface().HasBackgroundColor());
  EXPECT_EQ(Surface().BackgroundColor(), static_cast<COLORREF>(30 + 20 * 256 + 10 * 65536));
  EXPECT_EQ(View().m_nWordWrap, 0);
  EXPECT_EQ(View().m_bWrap, 0);
  EXPECT_EQ(View().m_rectMargin, CRect(720, 720, 720, 720));
}

TEST_F(ViewTest, WithoutASettingsFileTwelvePointBlackOnWhite) {
  ASSERT_TRUE(Start());
  const CHARFORMAT format = Surface().DefaultFormat();
  EXPECT_EQ(format.yHeight, 240);
  EXPECT_EQ(format.crTextColor, 0u);
  EXPECT_FALSE(format.dwEffects & CFE_AUTOCOLOR);
  EXPECT_EQ(Surface().BackgroundColor(), RGB(255, 255, 255));
}

TEST_F(ViewTest, LaterChangesOfTheStateReachOnlyViewsCreatedAfterThem) {
  ASSERT_TRUE(Start());
  // Kept because View() gives the new document's view once the command below has run.
  CZendrileView* first = &View();
  g_nBackRed = 0;
  g_nTextBlue = 255;
  g_nFontSize = 9;
  ASSERT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(Surface().BackgroundColor(), RGB(0, 255, 255));
  EXPECT_EQ(Surface().DefaultFormat().crTextColor, RGB(0, 0, 255));
  EXPECT_EQ(Surface().DefaultFormat().yHeight, 180);
  CHARFORMAT old;
  // Surface() reaches only the active view, so the older one is asked through its own control.
  first->GetRichEditCtrl().GetDefaultCharFormat(old);
  EXPECT_EQ(old.yHeight, 240);
  EXPECT_EQ(old.crTextColor, 0u);
}

TEST_F(ViewTest, WordWrapIsPerViewAndItsMenuItemFollowsTheText) {
  ASSERT_TRUE(Start());
  // Greyed while the window is empty.
  ASSERT_TRUE(WrapItem().has_value());
  EXPECT_TRUE(WrapItem()->flags & MF_GRAYED);
  EXPECT_FALSE(Command(ID_VIEW_WORDWRAP));

  SetText(LongParagraph());
  EXPECT_FALSE(WrapItem()->flags & (MF_GRAYED | MF_DISABLED));
  EXPECT_FALSE(WrapItem()->flags & MF_CHECKED);
  // Wrap is off, so even a text wider than the window stays one line.
  EXPECT_EQ(Surface().LineCount(), 1);

  ASSERT_TRUE(Command(ID_WINDOW_NEW));  // a second window on the same text
  CZendrileView* second = &View();
  ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
  EXPECT_EQ(second->m_bWrap, 1);
  EXPECT_EQ(second->m_nWordWrap, 1);
  EXPECT_TRUE(WrapItem()->flags & MF_CHECKED);
  EXPECT_EQ(Surface().LineCount(), 3);

  // The other window is as it was.
  SendCommand(ID_WINDOW_NEXT_CHILD);
  // Without this check the expectations below could pass or fail on the wrong window.
  ASSERT_NE(&View(), second);
  EXPECT_EQ(View().m_bWrap, 0);
  EXPECT_FALSE(WrapItem()->flags & MF_CHECKED);
  EXPECT_EQ(Surface().LineCount(), 1);

  // And the toggle goes back.
  SendCommand(ID_WINDOW_NEXT_CHILD);
  ASSERT_EQ(&View(), second);
  ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
  EXPECT_EQ(second->m_bWrap, 0);
  EXPECT_EQ(Surface().LineCount(), 1);
}

TEST_F(ViewTest, SaveSettingsWritesTheSizeThisViewShows) {
  ASSERT_TRUE(Start());
  View().SaveSettings();
  EXPECT_EQ(ReadBytes(ProgramFile("Zendrile.ini")), "12,,255,255,255,1,0,0,0");

  // The view at 20 points while new views still start at 12.
  CHARFORMAT cf;
  View().GetRichEditCtrl().GetDefaultCharFormat(cf);
  // The mask limits the change to the size, though the structure was filled with the whole format.
  cf.dwMask = CFM_SIZE;
  cf.yHeight = 400;
  View().GetRichEditCtrl().SetDefaultCharFormat(cf);
  std::memcpy(g_szFaceName, Sj("ＭＳ ゴシック").c_str(), Sj("ＭＳ ゴシック").size() + 1);
  View().SaveSettings();
  EXPECT_EQ(ReadBytes(ProgramFile("Zendrile.ini")), Sj("20,ＭＳ ゴシック,255,255,255,1,0,0,0"));
  // The 20 in the file came from the view; saving leaves the size for new views alone.
  EXPECT_EQ(g_nFontSize, 12);
  View().SaveSettings();
  EXPECT_EQ(ReadBytes(ProgramFile("Zendrile.ini")), Sj("20,ＭＳ ゴシック,255,255,255,1,0,0,0"));
}

TEST_F(ViewTest, TheDocumentIsPlainTextInAndOut) {
  ASSERT_TRUE(Start());
  auto* doc = dynamic_cast<CZendrileDoc*>(ActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->m_bRTF);
  EXPECT_NE(doc->CreateClientItem(), nullptr);

  // Formatted text shows its raw characters and is saved without any of its colours.
  const std::string rtf = "{\\rtf1\\ansi {\\colortbl;\\red255\\green0\\blue0;}\\cf1 red\\par}";
  const std::string path = DataFile("formatted.rtf");
  WriteBytes(path, rtf);
  OpenThroughDialog(path);
  EXPECT_EQ(Text(), rtf);
  CHARFORMAT red;
  red.dwMask = CFM_COLOR;
  red.crTextColor = RGB(255, 0, 0);
  Select(0, 5);
  View().SetCharFormat(red);
  // Set by hand, so the save does not depend on whether colouring alone counts as a change.
  ActiveDocument()->SetModifiedFlag(TRUE);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), rtf);
}

}  // namespace
}  // namespace zen::test
