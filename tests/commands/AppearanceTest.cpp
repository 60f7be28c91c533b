// The font, background colour and reset commands of the View menu: what the dialogs start
// from, what they write back into the active view, the settings file after each of them (OK
// and Cancel), the modified flag, and the appearance of windows opened afterwards.
#include <cstring>

#include "commands/CommandsFixture.h"

namespace zen::test {
namespace {

using AppearanceTest = CommandsFixture;

// Held as CP932 bytes, the form in which lfFaceName, szFaceName and the settings file are compared
// below. It takes 13 bytes: six double-byte characters and one single-byte space.
const std::string kGothic = Sj("ＭＳ ゴシック");

// One row of the size conversion: the height set in the view, then the two sizes the dialog
// request must carry for it.
struct HeightCase {
  LONG twips;
  LONG logFontHeight;
  int pointTenths;  // what the dialog is asked to show
};

TEST_F(AppearanceTest, TheFontDialogStartsFromTheViewsFaceSizeStyleAndColour) {
  ASSERT_TRUE(Start());
  // At 96 pixels per inch a pixel is 15 twips or 7.5 tenths of a point, and both steps truncate.
  // 220 twips give 14 pixels (14.67 cut), and 14 pixels give 105 tenths, so an 11-point view is
  // shown as 10.5. 200 twips give 13 pixels and 97 tenths (97.5 cut).
  const HeightCase cases[] = {{240, 16, 120}, {220, 14, 105}, {210, 14, 105}, {200, 13, 97}, {180, 12, 90}};
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.twips);
    SetFormat(c.twips, CFE_BOLD | CFE_UNDERLINE, RGB(1, 2, 3));
    // An empty answer is Cancel, so the view keeps what SetFormat gave it and the next row starts
    // clean.
    tk->AnswerFontDialog(std::nullopt);
    ASSERT_TRUE(Command(ID_VIEW_FONT));
    const toolkit::FontDialogRequest& request = tk->fontDialogs.back();
    EXPECT_EQ(request.logFont.lfHeight, c.logFontHeight);
    EXPECT_EQ(request.pointTenths, c.pointTenths);
    EXPECT_EQ(request.logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(request.logFont.lfUnderline, 1);
    EXPECT_EQ(request.logFont.lfItalic, 0);
    EXPECT_EQ(request.logFont.lfStrikeOut, 0);
    EXPECT_EQ(request.color, RGB(1, 2, 3));
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from logFont, and CF_EFFECTS offers underline,
    // strikeout and colour; without them the values checked above would not be shown.
    EXPECT_EQ(request.flags, CF_SCREENFONTS | CF_PRINTERFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT);
    EXPECT_EQ(request.owner, MainHwnd());
  }
  // The face as the view holds it, and plain style.
  ASSERT_TRUE(Command(ID_VIEW_RESET));
  tk->AnswerFontDialog(std::nullopt);
  ASSERT_TRUE(Command(ID_VIEW_FONT));
  EXPECT_EQ(std::string(tk->fontDialogs.back().logFont.lfFaceName), kGothic);
  EXPECT_EQ(tk->fontDialogs.back().logFont.lfWeight, FW_NORMAL);
  EXPECT_EQ(tk->fontDialogs.back().logFont.lfUnderline, 0);
}

TEST_F(AppearanceTest, AcceptingAFontSetsTheWholeTextKeepsTheSelectionAndWritesTheSettings) {
  ASSERT_TRUE(Start());
  Type("abc def");
  // A partial selection, so the test can tell formatting of the whole text from formatting of the
  // selected characters, and can see whether the command moves the selection.
  Select(2, 5);
  const std::string face = Sj("ＭＳ 明朝");
  tk->AnswerFontDialog(FontAnswer(face, 105, RGB(10, 20, 30), FW_NORMAL, false, true));
  ASSERT_TRUE(Command(ID_VIEW_FONT));

  const CHARFORMAT cf = Format();
  // 105 tenths of a point are 210 twips, at two twips per tenth.
  EXPECT_EQ(cf.yHeight, 210);
  EXPECT_EQ(std::string(cf.szFaceName), face);
  EXPECT_EQ(cf.crTextColor, RGB(10, 20, 30));
  // Character set and pitch are the values FontAnswer puts into the LOGFONT, so they must reach
  // the view along with the face name.
  EXPECT_EQ(cf.bCharSet, 128);
  EXPECT_EQ(cf.bPitchAndFamily, 0x31);
  EXPECT_TRUE(cf.dwEffects & CFE_UNDERLINE);
  EXPECT_FALSE(cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT | CFE_AUTOCOLOR));
  EXPECT_EQ(Sel(), std::make_pair(2L, 5L));
  EXPECT_EQ(std::string(g_szFaceName), face);
  EXPECT_EQ(std::vector<int>({g_nTextRed, g_nTextGreen, g_nTextBlue}), std::vector<int>({10, 20, 30}));
  EXPECT_EQ(g_nFontSize, 12);  // new windows keep the size until the next start
  // Size from the view (10.5 points, truncated), text colour as blue, green, red.
  EXPECT_EQ(Ini(), "10," + face + ",255,255,255,1,30,20,10");
}

struct StyleCase {
  LONG weight;
  bool italic;
  bool strikeOut;
  DWORD expected;  // of CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT
};

// The bold limit lies just above FW_NORMAL (400): 300 and 400 give plain text, 500 already gives
// bold.
TEST_F(AppearanceTest, WeightsAboveNormalAreBoldAndEachEffectFollowsTheDialog) {
  ASSERT_TRUE(Start());
  const StyleCase cases[] = {
      {300, false, false, 0},      {400, false, false, 0},       {500, false, false, CFE_BOLD},
      {600, true, false, CFE_BOLD | CFE_ITALIC}, {700, false, true, CFE_BOLD | CFE_STRIKEOUT},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.weight);
    // The view is italic and bold before; the dialog decides.
    SetFormat(240, CFE_BOLD | CFE_ITALIC | CFE_AUTOCOLOR);
    tk->AnswerFontDialog(FontAnswer(kGothic, 120, 0, c.weight, c.italic, false, c.strikeOut));
    ASSERT_TRUE(Command(ID_VIEW_FONT));
    EXPECT_EQ(Format().dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT), c.expected);
    EXPECT_FALSE(Format().dwEffects & CFE_AUTOCOLOR);  // the colour shown is fixed
  }
}

// A face name passed through the dialog, whose buffer of LF_FACESIZE (32) bytes may be completely
// full, while the view needs one byte for the terminator.
struct FaceCase {
  const char* name;
  std::string given;     // the dialog's lfFaceName bytes (32 means no terminating zero)
  std::string expected;  // what the view and the settings hold
};

TEST_F(AppearanceTest, AFaceIsKeptToThirtyOneBytesAndNeverCutInsideACharacter) {
  ASSERT_TRUE(Start());
  const std::string kana15 = Sj("アイウエオカキクケコサシスセソ");  // 30 bytes
  ASSERT_EQ(kana15.size(), 30u);
  // The cut falls after byte 31. "A" plus 15 kana is exactly 31 bytes, so only "B" goes. With 15
  // kana first, byte 31 is the lead byte of the sixteenth, so that whole character goes and 30
  // bytes remain.
  const FaceCase cases[] = {
      {"31 bytes whole", kana15 + "A", kana15 + "A"},
      {"32 bytes, the last whole character fits", "A" + kana15 + "B", "A" + kana15},
      {"32 bytes, a character would be cut", kana15 + Sj("タ"), kana15},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    tk->AnswerFontDialog(FontAnswer(c.given, 120, 0));
    ASSERT_TRUE(Command(ID_VIEW_FONT));
    const CHARFORMAT cf = Format();
    // The length is bounded by the array, so a name left without a terminator fails the comparison
    // instead of being read past its end.
    EXPECT_EQ(std::string(cf.szFaceName, strnlen(cf.szFaceName, LF_FACESIZE)), c.expected);
    EXPECT_EQ(cf.szFaceName[c.expected.size()], '\0');
    EXPECT_EQ(std::string(g_szFaceName), c.expected);
    EXPECT_EQ(Ini(), "12," + c.expected + ",255,255,255,1,0,0,0");
  }
}

TEST_F(AppearanceTest, CancellingTheFontDialogChangesNothingButStillWritesTheSettings) {
  // With the face name in the size's place, the later values shift one field forward: 7 is read as
  // the face, 8,9,0 as the background and 4 as the sixth field. The text colour gets only 5 and 6,
  // and its missing third component is written back as 0.
  WriteBytes(ProgramFile("Zendrile.ini"), kGothic + ",7,8,9,0,4,5,6");  // field 1 without digits
  ASSERT_TRUE(Start());
  const CHARFORMAT before = Format();
  // The height differs from the loaded one, so the file shows which of the two is saved: 280 twips
  // are 14 points. The colour is passed again because SetFormat would otherwise set it to 0.
  SetFormat(280, CFE_ITALIC, before.crTextColor);
  tk->AnswerFontDialog(std::nullopt);
  ASSERT_TRUE(Command(ID_VIEW_FONT));
  EXPECT_EQ(Format().yHeight, 280);
  EXPECT_EQ(std::string(Format().szFaceName), std::string(before.szFaceName));
  EXPECT_EQ(Format().crTextColor, before.crTextColor);
  // Every field as loaded, but field 1: the active view's size.
  EXPECT_EQ(Ini(), "14,7,8,9,0,4,5,6,0");
}

TEST_F(AppearanceTest, TheBackgroundDialogAlwaysOpensOnWhiteAndStoresTheColourByComponent) {
  ASSERT_TRUE(Start());
  tk->AnswerColorDialog(RGB(0x10, 0x20, 0xF0));
  ASSERT_TRUE(Command(ID_VIEW_BACKCOLOR));
  EXPECT_EQ(Background(), RGB(0x10, 0x20, 0xF0));
  EXPECT_EQ(std::vector<int>({g_nBackRed, g_nBackGreen, g_nBackBlue}), std::vector<int>({0x10, 0x20, 0xF0}));
  // The background is also stored as blue, green, red: 0xF0, 0x20, 0x10 become 240,32,16. The face
  // field is empty because no face has been loaded or chosen.
  EXPECT_EQ(Ini(), "12,,240,32,16,1,0,0,0");

  // Blue now, yet the dialog starts on white without its custom-colour part.
  tk->AnswerColorDialog(std::nullopt);
  ASSERT_TRUE(Command(ID_VIEW_BACKCOLOR));
  ASSERT_EQ(tk->colorDialogs.size(), 2u);
  for (const toolkit::ColorDialogRequest& request : tk->colorDialogs) {
    EXPECT_EQ(request.initial, RGB(255, 255, 255));
    EXPECT_EQ(request.flags, CC_PREVENTFULLOPEN | CC_RGBINIT);
    EXPECT_EQ(request.owner, MainHwnd());
  }
  EXPECT_EQ(Background(), RGB(0x10, 0x20, 0xF0));
  EXPECT_EQ(Ini(), "12,,240,32,16,1,0,0,0");
}

TEST_F(AppearanceTest, ABackgroundChangeStaysInItsWindowAndReachesWindowsOpenedLater) {
  ASSERT_TRUE(Start());
  // View() follows the active window, so the first view must be remembered before the second
  // window opens.
  CZendrileView* first = &View();
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  CZendrileView* second = &View();
  tk->AnswerColorDialog(RGB(0, 0, 128));
  ASSERT_TRUE(Command(ID_VIEW_BACKCOLOR));
  EXPECT_EQ(Surface(*second).BackgroundColor(), RGB(0, 0, 128));
  EXPECT_EQ(Surface(*first).BackgroundColor(), RGB(255, 255, 255));
  ASSERT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(Background(), RGB(0, 0, 128));
}

TEST_F(AppearanceTest, ResetBringsBackGothicTwelvePointBlackOnWhite) {
  WriteBytes(ProgramFile("Zendrile.ini"), "16,Sans,1,2,3,0,200,100,50");
  ASSERT_TRUE(Start());
  SetFormat(400, CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT, RGB(9, 9, 9));
  ASSERT_TRUE(Command(ID_VIEW_RESET));
  const CHARFORMAT cf = Format();
  EXPECT_EQ(std::string(cf.szFaceName), kGothic);
  EXPECT_EQ(cf.yHeight, 240);
  EXPECT_EQ(cf.crTextColor, 0u);
  EXPECT_FALSE(cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR));
  EXPECT_EQ(Background(), RGB(255, 255, 255));
  EXPECT_EQ(g_nFontSize, 12);
  EXPECT_EQ(std::string(g_szFaceName), kGothic);
  const std::string ini = Ini();
  // The sixth field stays 0 as loaded, where a start without a file writes 1; reset replaces only
  // size, face and the two colours.
  EXPECT_EQ(ini, "12," + kGothic + ",255,255,255,0,0,0,0");
  // 3 bytes for "12,", 13 for the face, 12 for the background and 8 for the last four fields make
  // 36, so no line end follows.
  EXPECT_EQ(ini.size(), 36u);
}

enum class Step { FontOk, FontCancel, BackOk, BackCancel, Reset };

TEST_F(AppearanceTest, NoAppearanceCommandMarksADocumentModifiedNorClearsUnsavedChanges) {
  ASSERT_TRUE(Start());
  const std::pair<const char*, Step> steps[] = {{"font OK", Step::FontOk},
                                                {"font cancel", Step::FontCancel},
                                                {"background OK", Step::BackOk},
                                                {"background cancel", Step::BackCancel},
                                                {"reset", Step::Reset}};
  for (const bool modifiedBefore : {false, true}) {
    for (const auto& [name, step] : steps) {
      SCOPED_TRACE(std::string(name) + (modifiedBefore ? ", modified before" : ", unmodified before"));
      // Set anew before each step, so that a flag changed by one command cannot hide or cause a
      // failure in the next.
      View().GetRichEditCtrl().SetModify(modifiedBefore ? TRUE : FALSE);
      switch (step) {
        case Step::FontOk: tk->AnswerFontDialog(FontAnswer(kGothic, 160, RGB(0, 128, 0), FW_BOLD)); break;
        case Step::FontCancel: tk->AnswerFontDialog(std::nullopt); break;
        case Step::BackOk: tk->AnswerColorDialog(RGB(200, 200, 0)); break;
        case Step::BackCancel: tk->AnswerColorDialog(std::nullopt); break;
        case Step::Reset: break;
      }
      const UINT id = step == Step::Reset ? ID_VIEW_RESET
                      : (step == Step::FontOk || step == Step::FontCancel) ? ID_VIEW_FONT
                                                                           : ID_VIEW_BACKCOLOR;
      ASSERT_TRUE(Command(id));
      EXPECT_EQ(Modified(), modifiedBefore);
      // The global must also hold the state from before the command, as 0 or 1.
      EXPECT_EQ(g_bWasModified, modifiedBefore ? 1 : 0);
    }
  }
}

TEST_F(AppearanceTest, ANewWindowTakesTheNewFaceAndColourAtTheStartSizeAndARestartTakesTheNewSize) {
  ASSERT_TRUE(Start());
  const std::string face = Sj("ＭＳ Ｐゴシック");
  tk->AnswerFontDialog(FontAnswer(face, 160, RGB(0, 0, 255)));
  ASSERT_TRUE(Command(ID_VIEW_FONT));
  // 160 tenths are 320 twips, thus 16 points. The LOGFONT height, truncated to 21 pixels, would
  // give 315 twips and a saved 15, so the size has to come from pointTenths.
  EXPECT_EQ(Ini(), "16," + face + ",255,255,255,1,255,0,0");

  ASSERT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(Format().yHeight, 240);
  EXPECT_EQ(std::string(Format().szFaceName), face);
  EXPECT_EQ(Format().crTextColor, RGB(0, 0, 255));

  // Restart resets the globals and builds a new toolkit and program, so the size, face and colour
  // below can only come from the settings file.
  ASSERT_TRUE(Restart());
  EXPECT_EQ(Format().yHeight, 320);
  EXPECT_EQ(std::string(Format().szFaceName), face);
  EXPECT_EQ(Format().crTextColor, RGB(0, 0, 255));
}

TEST_F(AppearanceTest, TheViewsAlwaysAvailableCommandsAreEnabledEvenInAnEmptyWindow) {
  ASSERT_TRUE(Start());
  // Makes sure the window really is empty, since the test is about commands that need no text.
  ASSERT_TRUE(Text().empty());
  for (const UINT id : {ID_VIEW_FONT, ID_VIEW_BACKCOLOR, ID_VIEW_RESET, ID_FILE_SAVE_ALL, ID_EDIT_INSERT_DATETIME,
                        ID_HELP_OPEN}) {
    SCOPED_TRACE(id);
    const std::optional<toolkit::MenuEntry> item = tk->MenuItemAsShown(MainHwnd(), id);
    // Stops here when the menu lacks the item, because the next line dereferences it.
    ASSERT_TRUE(item.has_value());
    EXPECT_FALSE(item->flags & (MF_GRAYED | MF_DISABLED));
  }
}

}  // namespace
}  // namespace zen::test
