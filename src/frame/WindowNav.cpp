// Moving between document windows: forward, backward, previous (back to the window these
// commands last left) and next child. They work on the stacking order of the MDI client's
// children, whose topmost one is active. Replace-all over every window moves on with them.
#include "frame/MainFrm.h"

#include <algorithm>
#include <vector>

#include "frame/ChildFrm.h"
#include "frame/RememberedChild.h"
#include "framework/window/Keys.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace {

void NothingToSwitchTo() { AfxBeepNotice(MB_OK, CString::FromUtf8("切り替えるｳｨﾝﾄﾞｳがありません")); }

}  // namespace

CWnd* CMainFrame::TopChild() const {
  CWnd* client = CWnd::FromHandle(m_hWndMDIClient);
  return client ? client->GetWindow(GW_CHILD) : nullptr;
}

CWnd* CMainFrame::LeaveTopChild() {
  g_bNavFirst = 0;
  CWnd* top = TopChild();
  if (top) {
    zen::frame::RememberChild(top);
  } else {
    NothingToSwitchTo();
  }
  return top;
}

void CMainFrame::OnWindowNextChild() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }

// The stacking order that WM_MDINEXT, sent until a document window is on top, would leave
// (each window above it moved behind all the others in turn), with only that window activated.
void CMainFrame::NextDocumentWindow() {
  std::vector<CWnd*> children;
  for (CWnd* child = TopChild(); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (dynamic_cast<CMDIChildWnd*>(child)) children.push_back(child);
  }
  const auto isDocument = [](CWnd* wnd) { return dynamic_cast<CChildFrame*>(wnd) != nullptr; };
  if (children.size() < 2 || isDocument(children[1]) || !isDocument(children[0])) {
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
    return;
  }
  const auto next = std::find_if(children.begin() + 1, children.end(), isDocument);
  // The only document window is on top already: a whole turn leaves everything as it is.
  if (next == children.end()) return;
  for (auto it = children.begin(); it != next; ++it) {
    (*it)->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  MDIActivate(*next);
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

void CMainFrame::OnGrepChainNext() {
  if (g_nChainIndex >= g_nChildCount) return;  // every window has had its pass
  NextDocumentWindow();
  // Routed to the view of the window just activated.
  SendMessage(WM_COMMAND, MAKEWPARAM(ID_GREP_REPLACE_ALL, 0), 0);
}

void CMainFrame::OnWindowCloseActive() {
  if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_CLOSE);
}

void CMainFrame::OnUpdateWindowCloseActive(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() ? TRUE : FALSE); }

void CMainFrame::OnWindowForward() {
  if (!LeaveTopChild()) return;
  // The next child becomes active and the one on top goes to the bottom.
  ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMainFrame::OnWindowBackward() {
  CWnd* top = LeaveTopChild();
  if (!top) return;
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
