// CZendrileView's print steps: every job, printed or previewed, shows the text in the face
// "ＭＳ ゴシック" from its begin step to its end step, which puts the view's own face back.
// Size, colour and style stay the view's; formatting never marks the document as modified.
#include <cstring>

#include "commands/BuiltInFace.h"
#include "editor/ZendrileView.h"
#include "state/AppGlobals.h"

namespace {

constexpr char kSystemFace[] = "System";
constexpr BYTE kSubstitutedPitchAndFamily = 0x31;

// Whether a job gets the substitute face. As it stands every face passes (an empty name
// already differs from "System"), so every job is printed in the substitute face.
bool GetsSubstituteFace(const CHARFORMAT& cf) {
  return std::strcmp(cf.szFaceName, "") != 0 || std::strcmp(cf.szFaceName, kSystemFace) != 0 ||
         (cf.bPitchAndFamily & kSubstitutedPitchAndFamily) != 0;
}

// The format with `face` (CFM_FACE added to its mask, every other field as read) as the default
// format; the selection is read before and set again after.
void SetDefaultFace(CRichEditCtrl& ctrl, CHARFORMAT cf, const char* face) {
  cf.dwMask |= CFM_FACE;
  std::strncpy(cf.szFaceName, face, LF_FACESIZE - 1);
  cf.szFaceName[LF_FACESIZE - 1] = '\0';
  long start = 0;
  long end = 0;
  ctrl.GetSel(start, end);
  ctrl.SetDefaultCharFormat(cf);
  ctrl.SetSel(start, end);
}

}  // namespace

BOOL CZendrileView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CZendrileView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  g_bWasModified = static_cast<int>(SendMessage(EM_GETMODIFY, 0, 0));
  CHARFORMAT cf;
  ctrl.GetDefaultCharFormat(cf);
  if (GetsSubstituteFace(cf)) {
    m_strSavedFace = cf.szFaceName;
    SetDefaultFace(ctrl, cf, zen::commands::kBuiltInFace);
    m_bFontSwapped = 1;
  }
  CRichEditView::OnBeginPrinting(pDC, pInfo);
}

void CZendrileView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  const bool swapped = m_bFontSwapped != 0;
  if (swapped) {
    CRichEditCtrl& ctrl = GetRichEditCtrl();
    CHARFORMAT cf;
    ctrl.GetDefaultCharFormat(cf);
    SetDefaultFace(ctrl, cf, m_strSavedFace);
    m_bFontSwapped = 0;
  }
  CRichEditView::OnEndPrinting(pDC, pInfo);
  if (swapped && g_bWasModified == 0) SendMessage(EM_SETMODIFY, FALSE, 0);
  SaveSettings();
}
