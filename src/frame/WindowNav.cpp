// Moving between document windows: forward, backward, previous (back to the window these
// commands last left) and next child. They work on the stacking order of the MDI client's
// children, whose topmost one is active.
#include "frame/MainFrm.h"

#include "frame/ChildFrm.h"
#include "frame/RememberedChild.h"
#include "framework/window/Keys.h"
#include "state/AppGlobals.h"

namespace {

void NothingToSwitchTo() { AfxBeepNotice(MB_OK, CString::FromUtf8("切り替えるｳｨﾝﾄﾞｳがありません")); }

}  // namespace

CWnd* CMainFrame::TopChild() const {
  CWnd* client = CWnd::FromHandle(m_hWndMDIClient);
  return client ? client->GetWindow(GW_CHILD) : nullptr;
}

void CMainFrame::OnWindowNextChild() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }

void CMainFrame::NextDocumentWindow() {
  const int children = WindowCount();
  ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
  for (int moved = 1; moved < children && !dynamic_cast<CChildFrame*>(MDIGetActive()); ++moved) {
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
  }
}

CMDIChildWnd* CMainFrame::TopDocumentWindow() const {
  for (CWnd* child = TopChild(); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (auto* frame = dynamic_cast<CChildFrame*>(child)) return frame;
  }
  return nullptr;
}

int CMainFrame::WindowCount() const {
  int count = 0;
  for (CWnd* child = TopChild(); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (dynamic_cast<CMDIChildWnd*>(child)) ++count;
  }
  return count;
}

void CMainFrame::OnWindowCloseActive() {
  if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_CLOSE);
}

void CMainFrame::OnUpdateWindowCloseActive(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() ? TRUE : FALSE); }

void CMainFrame::OnWindowForward() {
  g_bNavFirst = 0;
  CWnd* top = TopChild();
  if (!top) {
    NothingToSwitchTo();
    return;
  }
  zen::frame::RememberChild(top);
  // The next child becomes active and the one on top goes to the bottom.
  ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMainFrame::OnWindowBackward() {
  g_bNavFirst = 0;
  CWnd* top = TopChild();
  if (!top) {
    NothingToSwitchTo();
    return;
  }
  zen::frame::RememberChild(top);
  // The bottom child without an owner comes to the top.
  for (CWnd* candidate = top->GetWindow(GW_HWNDLAST);; candidate = candidate->GetWindow(GW_HWNDPREV)) {
    if (!candidate) {
      NothingToSwitchTo();
      return;
    }
    if (!candidate->GetWindow(GW_OWNER)) {
      candidate->BringWindowToTop();
      return;
    }
  }
}

void CMainFrame::OnWindowPrevious() {
  CWnd* top = TopChild();
  if (g_bNavFirst == 1) {
    // The first use only remembers the active window.
    if (!top) {
      NothingToSwitchTo();
      return;
    }
    zen::frame::RememberChild(top);
    g_bNavFirst = 0;
    return;
  }
  CWnd* remembered = zen::frame::RememberedChild();
  if (!top || !remembered) {
    NothingToSwitchTo();
    return;
  }
  remembered->BringWindowToTop();
  zen::frame::RememberChild(top);
}

// Counting the results windows too, which the navigation takes in (g_nChildCount when there
// are none).
void CMainFrame::OnUpdateWindowNav(CCmdUI* pCmdUI) { pCmdUI->Enable(WindowCount() > 1); }
