#include "frame/ChildFrm.h"

#include "state/AppGlobals.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// A visible, maximized child with caption, system menu, sizing border, minimize and maximize
// boxes, whose caption shows its document's title.
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
static_assert(kChildStyle == 0x51CF8000);
}  // namespace

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  cs.style = kChildStyle;
  return CMDIChildWnd::PreCreateWindow(cs);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  ++g_nChildCount;
  return 0;
}

void CChildFrame::OnDestroy() {
  CMDIChildWnd::OnDestroy();
  --g_nChildCount;
}
