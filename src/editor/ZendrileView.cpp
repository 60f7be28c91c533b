// CZendrileView: creation with the application-wide appearance, first update, word wrap, end.
#include "editor/ZendrileView.h"

#include <algorithm>

#include "editor/UndoRecord.h"
#include "editor/ZendrileDoc.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/Document.h"
#include "framework/docview/WinApp.h"
#include "framework/window/Font.h"
#include "state/AppGlobals.h"

IMPLEMENT_DYNCREATE(CZendrileView, CRichEditView)

CZendrileView::CZendrileView() = default;

CZendrileView::~CZendrileView() = default;

CZendrileDoc* CZendrileView::GetDocument() const { return static_cast<CZendrileDoc*>(m_pDocument); }

CZendrileView* CZendrileView::FromLiveHandle(HWND hWnd) {
  if (!hWnd || !::IsWindow(hWnd)) return nullptr;
  return dynamic_cast<CZendrileView*>(CWnd::FromHandle(hWnd));
}

std::vector<CZendrileView*> CZendrileView::AllViews() {
  std::vector<CZendrileView*> views;
  CWinApp* app = AfxGetApp();
  if (!app) return views;
  for (POSITION t = app->GetFirstDocTemplatePosition(); t;) {
    const CDocTemplate* tmpl = app->GetNextDocTemplate(t);
    for (POSITION d = tmpl->GetFirstDocPosition(); d;) {
      const CDocument* pDocument = tmpl->GetNextDoc(d);
      for (POSITION v = pDocument->GetFirstViewPosition(); v;) {
        if (auto* pView = dynamic_cast<CZendrileView*>(pDocument->GetNextView(v)); pView && pView->GetSafeHwnd()) {
          views.push_back(pView);
        }
      }
    }
  }
  return views;
}

BOOL CZendrileView::PreCreateWindow(CREATESTRUCT& cs) { return CRichEditView::PreCreateWindow(cs); }

void CZendrileView::OnDraw(CDC*) {}

int CZendrileView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CRichEditView::OnCreate(lpCreateStruct) == -1) return -1;
  ApplyAppearance();
  return 0;
}

// A replace-all record that this window stood for passes to another window on its document.
void CZendrileView::OnDestroy() {
  g_undoRecord.ViewClosing(*this);
  CRichEditView::OnDestroy();
}

void CZendrileView::ApplyAppearance() {
  using zen::editor::ColorFromParts;
  SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorFromParts(g_nBackRed, g_nBackGreen, g_nBackBlue)));

  // Whether the font could be made is not examined: without one the control keeps the
  // platform's default face and size.
  CFont font;
  // The size comes from the settings file unchecked: kept to what a font can have before
  // it is turned into tenths of a point.
  font.CreatePointFont(std::clamp(g_nFontSize, 0, zen::window::kMaxPointTenths / 10) * 10, g_szFaceName);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);

  CHARFORMAT cf;
  GetRichEditCtrl().GetDefaultCharFormat(cf);
  cf.dwMask = zen::editor::kWholeTextMask;
  cf.dwEffects &= ~CFE_AUTOCOLOR;
  cf.crTextColor = ColorFromParts(g_nTextRed, g_nTextGreen, g_nTextBlue);
  GetRichEditCtrl().SetDefaultCharFormat(cf);

  Invalidate(TRUE);
  font.DeleteObject();  // the control keeps the face and size it took from it
}

void CZendrileView::OnInitialUpdate() {
  CRichEditView::OnInitialUpdate();
  m_nWordWrap = WrapNone;
  WrapChanged();
  m_rectMargin.SetRect(720, 720, 720, 720);  // half an inch on every side of the page
}

void CZendrileView::OnViewWordWrap() {
  if (m_bWrap == 0) {
    m_bWrap = 1;
    m_nWordWrap = WrapToWindow;
  } else {
    m_bWrap = 0;
    m_nWordWrap = WrapNone;
  }
  WrapChanged();
}

void CZendrileView::OnUpdateViewWordWrap(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetWindowTextLength() != 0);
  pCmdUI->SetCheck(m_bWrap != 0 ? 1 : 0);
}
