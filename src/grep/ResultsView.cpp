/*
 * Turns keys, double clicks and commands in a results window into calls on its CResultsDoc or on
 * the main frame. Every way of opening a result ends in OnOpenResult, which asks the document for
 * the place at the caret's paragraph. Save All and the replace-all chain are sent on to the main
 * frame as commands.
 */
#include "grep/ResultsView.h"

#include <algorithm>

#include "frame/MainFrm.h"
#include "framework/docview/FrameWnd.h"
#include "framework/editmodel/EditModel.h"
#include "framework/window/Font.h"
#include "framework/window/Keys.h"
#include "grep/ResultJump.h"
#include "grep/ResultsDoc.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

IMPLEMENT_DYNCREATE(CResultsView, CRichEditView)

BEGIN_MESSAGE_MAP(CResultsView, CRichEditView)
  ON_WM_CREATE()
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND(ID_SEARCH_OPEN_RESULT, OnOpenResult)
  ON_UPDATE_COMMAND_UI(ID_SEARCH_OPEN_RESULT, OnUpdateOpenResult)
  ON_COMMAND(ID_SEARCH_STOP, OnSearchStop)
  ON_UPDATE_COMMAND_UI(ID_SEARCH_STOP, OnUpdateSearchStop)
  ON_COMMAND(ID_FILE_SAVE_ALL, OnFileSaveAll)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_ALL, OnUpdateFileSaveAll)
  ON_COMMAND(ID_GREP_REPLACE_ALL, OnGrepReplaceAll)
END_MESSAGE_MAP()

namespace {

// GetKeyState sets the high bit of its result for a key that is down, which makes it negative.
bool Held(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

CResultsView::CResultsView() = default;

CResultsView::~CResultsView() = default;

// Null without a document or with one of another class; the callers test for it.
CResultsDoc* CResultsView::GetDocument() const { return dynamic_cast<CResultsDoc*>(m_pDocument); }

BOOL CResultsView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CRichEditView::PreCreateWindow(cs)) return FALSE;
  cs.style |= ES_READONLY;
  return TRUE;
}

// The face and size the document windows show their text in.
int CResultsView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CRichEditView::OnCreate(lpCreateStruct) == -1) return -1;
  CFont font;
  // CreatePointFont takes tenths of a point, so 12 points become 120. The clamp comes before the
  // multiplication, which keeps an extreme setting from overflowing.
  font.CreatePointFont(std::clamp(g_nFontSize, 0, zen::window::kMaxPointTenths / 10) * 10, g_szFaceName);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
  return 0;
}

BOOL CResultsView::PreTranslateMessage(MSG* pMsg) {
  // Plain keys only: Ctrl+Enter or Shift+F12, for example, go on to the base class.
  if (pMsg->message == WM_KEYDOWN && !Held(VK_CONTROL) && !Held(VK_MENU) && !Held(VK_SHIFT)) {
    switch (pMsg->wParam) {
      case VK_ESCAPE:
        // Esc is consumed even when no search is running.
        OnSearchStop();
        return TRUE;
      case VK_RETURN:
      case VK_F12:
        OnOpenResult();
        return TRUE;
      default:
        break;
    }
  }
  return CRichEditView::PreTranslateMessage(pMsg);
}

void CResultsView::OnLButtonDblClk(UINT, CPoint) {
  // The control handles the click first, because OnOpenResult goes by the caret and not by the
  // mouse position.
  Default();
  OnOpenResult();
}

namespace {

// The result of the paragraph that holds the caret, if that is a result line.
std::optional<CResultsDoc::CPlace> PlaceAtCaret(CResultsView& view) {
  CResultsDoc* document = view.GetDocument();
  if (!document) return std::nullopt;
  const zen::edit::EditModel& model = view.GetRichEditCtrl().GetModel();
  return document->PlaceOfParagraph(model.Document().Store().ParagraphOf(model.GetCaret()));
}

}  // namespace

void CResultsView::OnOpenResult() {
  const std::optional<CResultsDoc::CPlace> place = PlaceAtCaret(*this);
  if (!place) {
    MessageBeep(MB_OK);
    return;
  }
  OpenResultPlace(*place);
}

// The same lookup as OnOpenResult's, so the command is enabled just where opening would not beep.
void CResultsView::OnUpdateOpenResult(CCmdUI* pCmdUI) { pCmdUI->Enable(PlaceAtCaret(*this) ? TRUE : FALSE); }

void CResultsView::OnSearchStop() {
  if (CResultsDoc* document = GetDocument(); document && document->IsSearching()) document->StopSearch();
}

void CResultsView::OnUpdateSearchStop(CCmdUI* pCmdUI) {
  const CResultsDoc* document = GetDocument();
  pCmdUI->Enable(document && document->IsSearching() ? TRUE : FALSE);
}

void CResultsView::OnFileSaveAll() {
  CMDIChildWnd* documentWindow = g_pMainFrame ? g_pMainFrame->TopDocumentWindow() : nullptr;
  CFrameWnd* own = GetParentFrame();
  if (!documentWindow || !own) return;
  // The document window has to be active before the command is sent, or the command would come
  // back to this view. SendMessage returns only when it has been handled, so the results window is
  // activated after the saving.
  g_pMainFrame->MDIActivate(documentWindow);
  g_pMainFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE_ALL, 0), 0);
  // The results window may have gone while the command was handled, so its handle is tested first.
  if (::IsWindow(own->m_hWnd)) g_pMainFrame->MDIActivate(own);
}

void CResultsView::OnUpdateFileSaveAll(CCmdUI* pCmdUI) { pCmdUI->Enable(g_nChildCount > 0 ? TRUE : FALSE); }

// As a document window's pass would hand on, but without a pass of its own: the chain's count
// of passes is the document windows'.
void CResultsView::OnGrepReplaceAll() {
  // Goes on only in a pass over all windows with a document window left: with three of them,
  // indexes 0 to 2 continue and 3 ends here.
  if (g_nAllFiles != 1 || g_nChainIndex >= g_nChildCount || !g_pMainFrame) return;
  g_pMainFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GREP_CHAIN_NEXT, 0), 0);
}
