// CZendrileView's print steps: every job, printed or previewed, shows the text in the face
// "ＭＳ ゴシック" from its begin step to its end step, which puts the view's own face back.
// Size, colour and style stay the view's; formatting never marks the document as modified.
#include <cstring>

#include "editor/ZendrileView.h"
#include "state/AppGlobals.h"

namespace {

// 13 bytes in code page 932: two full-width letters, a space, four full-width katakana.
constexpr char kSubstituteFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
static_assert(sizeof(kSubstituteFace) - 1 == 13 && sizeof(kSubstituteFace) <= LF_FACESIZE);

constexpr char kSystemFace[] = "System";
constexpr BYTE kSubstitutedPitchAndFamily = 0x31;

// Whether a job gets the substitute face. As it stands every face passes (an empty name
// already differs from "System"), so every job is printed in the substitute face.
bool GetsSubstituteFace(const CHARFORMAT& cf) {
  return std::strcmp(cf.szFaceName, "") != 0 || std::strcmp(cf.szFaceName, kSystemFace) != 0 ||
         (cf.bPitchAndFamily & kSubstitutedPitchAndFamily) != 0;
}

void SetFaceName(CHARFORMAT& cf, const char* face) {
  std::strncpy(cf.szFaceName, face, LF_FACESIZE - 1);
  cf.szFaceName[LF_FACESIZE - 1] = '\0';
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
    cf.dwMask |= CFM_FACE;
    SetFaceName(cf, kSubstituteFace);
    long start = 0;
    long end = 0;
    ctrl.GetSel(start, end);
    ctrl.SetDefaultCharFormat(cf);
    ctrl.SetSel(start, end);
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
    cf.dwMask |= CFM_FACE;
    SetFaceName(cf, m_strSavedFace);
    long start = 0;
    long end = 0;
    ctrl.GetSel(start, end);
    ctrl.SetDefaultCharFormat(cf);
    ctrl.SetSel(start, end);
    m_bFontSwapped = 0;
  }
  CRichEditView::OnEndPrinting(pDC, pInfo);
  if (swapped && g_bWasModified == 0) SendMessage(EM_SETMODIFY, FALSE, 0);
  SaveSettings();
}
