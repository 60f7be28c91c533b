// CZendrileView: the background colour, the reset to the default appearance, and the update
// handler that keeps the view's always-available commands enabled.
#include <cstring>

#include "commands/BuiltInFace.h"
#include "commands/ModifiedFlag.h"
#include "editor/ZendrileView.h"
#include "framework/dialogs/ColorDialog.h"
#include "state/AppGlobals.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kDefaultSize = 12;

}  // namespace

void CZendrileView::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CZendrileView::OnViewBackColor() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  zen::commands::KeepModifiedFlag(ctrl);
  // Always opens on white, whatever the background is; custom colours cannot be defined.
  CColorDialog dialog(kWhite, CC_PREVENTFULLOPEN);
  if (dialog.DoModal() == IDOK) {
    const COLORREF color = dialog.GetColor();
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(color));
    g_nBackBlue = GetBValue(color);
    g_nBackGreen = GetGValue(color);
    g_nBackRed = GetRValue(color);
  }
  zen::commands::RestoreModifiedFlag(ctrl);
  SaveSettings();
}

void CZendrileView::OnViewReset() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  zen::commands::KeepModifiedFlag(ctrl);
  g_nBackBlue = g_nBackGreen = g_nBackRed = 255;
  std::memcpy(g_szFaceName, zen::commands::kBuiltInFace, sizeof zen::commands::kBuiltInFace);
  g_nFontSize = kDefaultSize;
  g_nTextBlue = g_nTextGreen = g_nTextRed = 0;
  // The sequence a new view runs, with the default values: white, the face at 12 points, black.
  ApplyAppearance();
  zen::commands::RestoreModifiedFlag(ctrl);
  SaveSettings();
}
