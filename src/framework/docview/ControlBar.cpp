// Control bars: joining the frame's layout and idle command updating.
#include "framework/docview/ControlBar.h"

#include "framework/docview/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;

// Bits other than the alignment ones are dropped.
void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

CFrameWnd* CControlBar::TargetFrame() const {
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
  }
  return nullptr;
}

void CControlBar::JoinFrame(CWnd* pParentWnd) {
  // A parent that is not a frame is accepted quietly; the bar then joins no layout. Adding comes
  // before RecalcLayout so that the new layout counts the bar.
  if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) {
    frame->AddControlBar(this);
    frame->RecalcLayout();
  }
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // A hidden bar, or one with no frame above it, skips the update. wParam says whether items
  // without a handler are disabled.
  if (CFrameWnd* target = TargetFrame(); target && (GetStyle() & WS_VISIBLE)) {
    OnUpdateCmdUI(target, wParam ? TRUE : FALSE);
  }
  return 0;
}
