// The common dialogs and message boxes as the program uses them, answered by the script.
#include "DialogFixture.h"
#include "framework/dialogs/ColorDialog.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/FontDialog.h"
#include "framework/dialogs/MessageBox.h"

#include <cstring>

namespace dlgtest {
namespace {

using zen::dialogs::FilterEntry;

// ---- File dialog ----

struct FilterCase {
  const char* filter;
  std::vector<FilterEntry> entries;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, SplitsIntoNameAndPatternPairs) {
  EXPECT_EQ(zen::dialogs::ParseFilter(GetParam().filter), GetParam().entries);
}

// Names and patterns alternate between the bars. An empty name ends the list, so what follows "||"
// in the Web case is dropped. The last pair counts with or without a closing bar, and a name
// without a pattern gives no entry.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    ::testing::Values(FilterCase{"", {}}, FilterCase{"Text|*.txt|", {{"Text", "*.txt"}}},
                      FilterCase{"Text|*.txt|All|*.*||", {{"Text", "*.txt"}, {"All", "*.*"}}},
                      FilterCase{"Text|*.txt|All|*.*", {{"Text", "*.txt"}, {"All", "*.*"}}},
                      FilterCase{"Web|*.htm;*.html||ignored|*.x|", {{"Web", "*.htm;*.html"}}},
                      FilterCase{"Orphan", {}}));

TEST_F(DialogTest, OpenDialogRequestCarriesFlagsFiltersAndOwner) {
  const CString filter = CString::FromUtf8(
      "ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT|HTMLﾌｧｲﾙ(*.htm)|*.htm|HTMLﾌｧｲﾙ(*.html)|*.html|ｿｰｽﾌｧｲﾙ(*.cpp)|*.cpp|"
      "ﾍｯﾀﾞﾌｧｲﾙ(*.h)|*.h|ﾘｿｰｽﾌｧｲﾙ(*.rc)|*.rc|全て(*.*)|*.*|");
  // 0x1804 is 0x1000 + 0x0800 + 0x0004, the three OFN flags that the request is checked for below.
  CFileDialog dialog(TRUE, nullptr, nullptr, 0x1804, filter, &frame);
  tk.AnswerFileDialog(zen::toolkit::FileDialogResult{"/home/user/メモ.txt", 0, false});
  ASSERT_EQ(dialog.DoModal(), IDOK);

  ASSERT_EQ(tk.fileDialogs.size(), 1u);
  const auto& request = tk.fileDialogs[0];
  EXPECT_TRUE(request.open);
  EXPECT_EQ(request.owner, frame.m_hWnd);
  EXPECT_EQ(request.flags, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
  // No default extension was given, and the null pointer reaches the toolkit as an empty string.
  EXPECT_EQ(request.defaultExt, "");
  EXPECT_EQ(request.filterIndex, 0);
  ASSERT_EQ(request.filters.size(), 7u);
  EXPECT_EQ(request.filters[0].name, CString::FromUtf8("ﾃｷｽﾄﾌｧｲﾙ(*.TXT)").str());
  EXPECT_EQ(request.filters[0].pattern, "*.TXT");
  EXPECT_EQ(request.filters[6].pattern, "*.*");

  // The path comes back just as the toolkit answered it, while the filter names above are compared
  // in CString's own encoding. Name, extension and title are cut from the path; the extension has
  // no dot.
  EXPECT_EQ(dialog.GetPathName(), "/home/user/メモ.txt");
  EXPECT_EQ(dialog.GetFileName(), "メモ.txt");
  EXPECT_EQ(dialog.GetFileExt(), "txt");
  EXPECT_EQ(dialog.GetFileTitle(), "メモ");
}

TEST_F(DialogTest, CancelledFileDialogLeavesThePathEmpty) {
  CFileDialog dialog(TRUE);
  tk.AnswerFileDialog(std::nullopt);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST_F(DialogTest, SaveDialogAddsTheDefaultExtensionOnlyWhenTheNameHasNone) {
  struct Case {
    const char* chosen;
    const char* path;
  };
  // The third case has a dot in a folder name: only the part after the last slash decides whether
  // there is an extension, so "/tmp/v1.2/notes" still gets ".txt".
  for (const Case& c : {Case{"/tmp/notes", "/tmp/notes.txt"}, Case{"/tmp/notes.md", "/tmp/notes.md"},
                        Case{"/tmp/v1.2/notes", "/tmp/v1.2/notes.txt"}}) {
    // The extension is given with its dot, but the request carries "txt", and the finished path
    // has one dot, not two.
    CFileDialog dialog(FALSE, ".txt", "notes", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Text|*.txt||");
    tk.AnswerFileDialog(zen::toolkit::FileDialogResult{c.chosen, 0, false});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), c.path) << c.chosen;
    EXPECT_FALSE(tk.fileDialogs.back().open);
    EXPECT_EQ(tk.fileDialogs.back().defaultExt, "txt");
    EXPECT_EQ(tk.fileDialogs.back().initialName, "notes");
  }
}

TEST_F(DialogTest, FileDialogReportsTheChosenFilterOneBased) {
  CFileDialog dialog(TRUE, nullptr, nullptr, 0, "A|*.a|B|*.b|C|*.c||");
  // m_ofn counts filters from 1 and the toolkit from 0. So 2 goes out as 1, and the answer 2, the
  // third filter, comes back as 3.
  dialog.m_ofn.nFilterIndex = 2;
  tk.AnswerFileDialog(zen::toolkit::FileDialogResult{"/x.c", 2, false});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(tk.fileDialogs.back().filterIndex, 1);
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 3u);
}

// ---- Colour dialog ----

TEST_F(DialogTest, ColourDialogPreselectsANonBlackInitialColour) {
  CColorDialog white(RGB(255, 255, 255), CC_PREVENTFULLOPEN);
  tk.AnswerColorDialog(RGB(0, 0, 255));
  ASSERT_EQ(white.DoModal(), IDOK);
  EXPECT_EQ(white.GetColor(), RGB(0, 0, 255));
  EXPECT_EQ(tk.colorDialogs.back().initial, RGB(255, 255, 255));
  EXPECT_EQ(tk.colorDialogs.back().flags, CC_PREVENTFULLOPEN | CC_RGBINIT);
  EXPECT_EQ(tk.colorDialogs.back().owner, frame.m_hWnd) << "no parent: the main window owns it";

  // Black is 0, the same value as no colour at all, so CC_RGBINIT is not added. After the cancel
  // GetColor still gives the initial value.
  CColorDialog black(0, CC_PREVENTFULLOPEN);
  tk.AnswerColorDialog(std::nullopt);
  EXPECT_EQ(black.DoModal(), IDCANCEL);
  EXPECT_EQ(black.GetColor(), 0u);
  EXPECT_EQ(tk.colorDialogs.back().flags, CC_PREVENTFULLOPEN);
}

TEST_F(DialogTest, ColourDialogWithAViewAsParentIsOwnedByTheFrame) {
  CColorDialog dialog(RGB(1, 2, 3), 0, &viewA);
  tk.AnswerColorDialog(RGB(9, 8, 7));
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // A view was passed as the parent, but the request must name the frame's window as the owner.
  EXPECT_EQ(tk.colorDialogs.back().owner, frame.m_hWnd);
}

// ---- Font dialog ----

LOGFONT Gothic(LONG height) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = 128;
  const CString face = CString::FromUtf8("ＭＳ ゴシック");
  // Copies at most LF_FACESIZE - 1 bytes; the structure was zeroed above, so the last byte stays 0
  // and the name is always terminated.
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return lf;
}

TEST_F(DialogTest, FontDialogStartsFromTheGivenFontAndWritesTheChoiceBack) {
  LOGFONT lf = Gothic(16);
  CFontDialog dialog(&lf, CF_SCREENFONTS | CF_PRINTERFONTS | CF_EFFECTS, nullptr, &viewA);
  dialog.m_cf.rgbColors = RGB(0, 0, 128);

  zen::toolkit::FontDialogResult chosen;
  // A negative height is the character height without the internal leading. 14 pixels at 96 dpi
  // are 14 * 720 / 96 = 105 tenths of a point, which agrees with pointTenths below.
  chosen.logFont = Gothic(-14);
  // Between FW_NORMAL (400) and FW_BOLD (700): IsBold must already count it as bold.
  chosen.logFont.lfWeight = 600;
  chosen.logFont.lfUnderline = 1;
  chosen.pointTenths = 105;
  chosen.color = RGB(255, 0, 0);
  tk.AnswerFontDialog(chosen);
  ASSERT_EQ(dialog.DoModal(), IDOK);

  const auto& request = tk.fontDialogs.back();
  // 0x103 is the three flags passed in: 0x001 for screen fonts, 0x002 for printer fonts and 0x100
  // for effects. The dialog adds CF_INITTOLOGFONTSTRUCT itself because it was given a font.
  EXPECT_EQ(request.flags, 0x103u | CF_INITTOLOGFONTSTRUCT);
  EXPECT_EQ(request.logFont.lfHeight, 16);
  // 16 * 720 / 96 = 120 tenths, so the size is worked out from the height in pixels.
  EXPECT_EQ(request.pointTenths, 120) << "16 pixels at 96 dpi";
  EXPECT_EQ(request.color, RGB(0, 0, 128));
  EXPECT_EQ(request.owner, frame.m_hWnd);

  EXPECT_EQ(dialog.GetSize(), 105);
  EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
  // The dialog writes through the pointer it was constructed with, so the LOGFONT has to live
  // until DoModal has returned.
  EXPECT_EQ(lf.lfHeight, -14) << "written into the caller's LOGFONT";
  EXPECT_EQ(lf.lfWeight, 600);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_TRUE(dialog.IsBold());
  EXPECT_EQ(dialog.GetFaceName(), CString::FromUtf8("ＭＳ ゴシック"));
}

TEST_F(DialogTest, CancelledFontDialogLeavesTheFontAlone) {
  LOGFONT lf = Gothic(16);
  CFontDialog dialog(&lf);
  tk.AnswerFontDialog(std::nullopt);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The caller's structure is written only after OK; a cancel keeps its height and weight.
  EXPECT_EQ(lf.lfHeight, 16);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
}

TEST_F(DialogTest, FontDialogWithoutAFontDoesNotClaimOne) {
  CFontDialog dialog;
  tk.AnswerFontDialog(zen::toolkit::FontDialogResult{Gothic(-16), 120, 0});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Without a LOGFONT there is nothing to start from, so the flag must be absent. The choice can
  // still be read with GetCurrentFont.
  EXPECT_EQ(tk.fontDialogs.back().flags & CF_INITTOLOGFONTSTRUCT, 0u);
  LOGFONT current{};
  dialog.GetCurrentFont(&current);
  EXPECT_EQ(current.lfHeight, -16);
}

// ---- Message boxes ----

TEST_F(DialogTest, MessageBoxIsOwnedByTheMainWindowAndCaptionedWithTheTitle) {
  const CString text = CString::FromUtf8("ヘルプを起動できません。");
  tk.AnswerMessageBox(IDOK);
  EXPECT_EQ(AfxMessageBox(text, MB_OK), IDOK);
  ASSERT_EQ(tk.messageBoxes.size(), 1u);
  // The call names neither owner nor caption; both come from the main window and the program.
  EXPECT_EQ(tk.messageBoxes[0].owner, frame.m_hWnd);
  EXPECT_EQ(tk.messageBoxes[0].text, text.str());
  EXPECT_EQ(tk.messageBoxes[0].caption, "Zendrile");
  EXPECT_EQ(tk.messageBoxes[0].type, MB_OK);
}

TEST_F(DialogTest, MessageBoxFromAStringNumberShowsThatString) {
  tk.AnswerMessageBox(IDOK);
  AfxMessageBox(100u);
  CString expected;
  // The expected text is loaded from the same resource, so the test does not depend on its
  // wording. The ASSERT matters: if the string were missing, two empty texts could compare equal.
  ASSERT_TRUE(zen::res::LoadString(100, expected));
  EXPECT_EQ(tk.messageBoxes.back().text, expected.str());
}

TEST_F(DialogTest, MessageBoxGivesTheUsersAnswer) {
  tk.AnswerMessageBox(IDNO);
  EXPECT_EQ(AfxMessageBox("Save?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  // Buttons and icon share one value, which must reach the toolkit with both parts intact.
  EXPECT_EQ(tk.messageBoxes.back().type, MB_YESNOCANCEL | MB_ICONQUESTION);
}

}  // namespace
}  // namespace dlgtest
