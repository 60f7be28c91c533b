// CFrameWnd: control bars, layout, status-bar prompts and the lock-key indicators.
#include <algorithm>
#include <optional>

#include "framework/docview/ControlBar.h"
#include "framework/docview/FrameWnd.h"
#include "framework/resource/Resources.h"
#include "framework/window/App.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Keys.h"

namespace {

// The prompt strings of system commands (SC_SIZE...) are numbered from AFX_IDS_SCSIZE.
constexpr UINT kSysCommandFirst = 0xF000;
constexpr UINT kSysCommandLast = 0xF1F0;
constexpr UINT kMdiChildFirst = 0xFF00;

// Reduces a bar's style to the bits that name its side.
DWORD AlignmentOf(DWORD barStyle) { return barStyle & CBRS_ALIGN_ANY; }

}  // namespace

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  if (!pBar || !pBar->m_hWnd) return;
  // Handles are listed once, in the order the bars were added, which is also the order in which
  // RecalcLayout gives them space.
  if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar->m_hWnd) == m_listControlBars.end()) {
    m_listControlBars.push_back(pBar->m_hWnd);
  }
}

std::vector<CControlBar*> CFrameWnd::ControlBars() const {
  std::vector<CControlBar*> bars;
  for (HWND hwnd : m_listControlBars) {
    // Handles are resolved afresh on each call, and one that no longer leads to a control bar is
    // left out, so no stale bar pointer is kept.
    if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(hwnd))) bars.push_back(bar);
  }
  return bars;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* bar : ControlBars()) {
    if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
  }
  return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockSides = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const RECT*) {
  if (!pBar) return;
  DWORD side = 0;
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: side = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: side = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = CBRS_ALIGN_RIGHT; break;
    default: break;
  }
  if (!side) {
    // Its own alignment when it may dock there, else the first side both allow.
    const DWORD own = AlignmentOf(pBar->m_dwStyle);
    const DWORD allowed = pBar->m_dwDockStyle & m_dwDockSides;
    // Takes the first side bit that is set. A bar with no side of its own that may dock left or
    // right, in a frame that allows top and right, ends up on the right.
    for (DWORD candidate : {own & CBRS_ALIGN_TOP, own & CBRS_ALIGN_BOTTOM, own & CBRS_ALIGN_LEFT,
                            own & CBRS_ALIGN_RIGHT, allowed & CBRS_ALIGN_TOP, allowed & CBRS_ALIGN_BOTTOM,
                            allowed & CBRS_ALIGN_LEFT, allowed & CBRS_ALIGN_RIGHT}) {
      if (candidate) {
        side = candidate;
        break;
      }
    }
    if (!side) side = CBRS_ALIGN_TOP;
  }
  // The old side bits go first: RecalcLayout acts on the first side it finds, so a leftover top
  // bit would win over a new left one.
  pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | side;
  pBar->m_bFloating = false;
  // Does nothing for a bar already listed, so docking it again keeps its place in the layout
  // order.
  AddControlBar(pBar);
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
  if (!pBar) return;
  pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* bar = GetControlBar(nID);
  // FALSE tells the command routing that this frame has no such bar, so the search for a handler
  // goes on.
  if (!bar) return FALSE;
  ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) ? FALSE : TRUE, FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* bar = GetControlBar(pCmdUI->m_nID);
  if (!bar) {
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  RECT rc;
  GetClientRect(&rc);
  // Each visible docked bar cuts a strip off what is left. In an 800 by 600 client area, a top bar
  // of 30 takes the full width, a left bar of 50 added after it gets a height of 570, and the pane
  // keeps 750 by 570. Added the other way round, the left bar would have the full height.
  for (CControlBar* bar : ControlBars()) {
    if (!(bar->GetStyle() & WS_VISIBLE) || bar->m_bFloating) continue;
    const int t = bar->CalcThickness();
    const DWORD side = AlignmentOf(bar->m_dwStyle);
    if (side & CBRS_ALIGN_TOP) {
      bar->MoveWindow(rc.left, rc.top, rc.right - rc.left, t);
      rc.top += t;
    } else if (side & CBRS_ALIGN_BOTTOM) {
      bar->MoveWindow(rc.left, rc.bottom - t, rc.right - rc.left, t);
      rc.bottom -= t;
    } else if (side & CBRS_ALIGN_LEFT) {
      bar->MoveWindow(rc.left, rc.top, t, rc.bottom - rc.top);
      rc.left += t;
    } else if (side & CBRS_ALIGN_RIGHT) {
      bar->MoveWindow(rc.right - t, rc.top, t, rc.bottom - rc.top);
      rc.right -= t;
    }
  }
  // Bars thicker than the window would leave a negative size; the pane then shrinks to nothing
  // instead.
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  if (rc.right < rc.left) rc.right = rc.left;
  if (CWnd* client = GetDlgItem(AFX_IDW_PANE_FIRST)) client->MoveWindow(&rc);
}

// ---- Status bar ----

CWnd* CFrameWnd::GetMessageBar() const {
  if (CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR)) return bar;
  // A child frame without a status bar of its own borrows its parent frame's, and so on outwards.
  if (GetStyle() & WS_CHILD) {
    if (CFrameWnd* parent = GetParentFrame()) return parent->GetMessageBar();
  }
  return nullptr;
}

UINT zen::docview::PromptStringId(UINT nID) { return nID == AFX_ID_PREVIEW_CLOSE ? AFX_IDS_PREVIEW_CLOSE : nID; }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  UINT stringId = zen::docview::PromptStringId(nID);
  // System command codes lie 16 apart while their strings are numbered one by one, so 0xF010 gives
  // AFX_IDS_SCSIZE + 1.
  if (nID >= kSysCommandFirst && nID <= kSysCommandLast) stringId = AFX_IDS_SCSIZE + ((nID - kSysCommandFirst) >> 4);
  if (nID >= kMdiChildFirst) stringId = AFX_IDS_MDICHILD;
  CString text;
  if (!zen::res::LoadString(stringId, text)) {
    rMessage.Empty();
    return;
  }
  // Only the part before the first newline is the prompt: "Saves the file\nSave" shows "Saves the
  // file".
  const int newline = text.Find('\n');
  rMessage = newline >= 0 ? text.Left(newline) : text;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar())) bar->SetPaneText(0, lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) {
  CString text;
  if (nID == 0 || nID == AFX_IDS_IDLEMESSAGE) {
    zen::res::LoadString(AFX_IDS_IDLEMESSAGE, text);
  } else {
    GetMessageString(nID, text);
  }
  SetMessageText(text.c_str());
}

void CFrameWnd::ShowNotice(LPCTSTR lpszText) {
  SetMessageText(lpszText);
  // Makes PreTranslateMessage put the idle message back at the next key press or mouse click.
  m_bNoticeShown = true;
}

void AfxShowNotice(LPCTSTR lpszText) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) frame->ShowNotice(lpszText);
}

void AfxBeepNotice(UINT uType, const CString& text) {
  MessageBeep(uType);
  AfxShowNotice(text.c_str());
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  // The menu's own prompt replaces the notice, so a later key press must not treat it as one.
  m_bNoticeShown = false;
  // Tested first: in the Win32 message a closed menu arrives with all flag bits set, which would
  // also match the separator and popup test below.
  if (nFlags == MF_MENUCLOSED && !hSysMenu) {
    m_nIDTracking = 0;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return;
  }
  if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP))) {
    m_nIDTracking = 0;
    SetMessageText("");
    return;
  }
  // While this is not zero, PreTranslateMessage leaves the status text to the menu.
  m_nIDTracking = nItemID;
  SetMessageText(nItemID);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  UINT vk = 0;
  std::optional<bool> known;
  const zen::toolkit::LockState locks = zen::toolkit::Current()->GetLockState();
  switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: vk = VK_CAPITAL; known = locks.caps; break;
    case ID_INDICATOR_NUM: vk = VK_NUMLOCK; known = locks.num; break;
    case ID_INDICATOR_SCRL: vk = VK_SCROLL; known = locks.scroll; break;
    case ID_INDICATOR_KANA: vk = VK_KANA; known = locks.kana; break;
    default: pCmdUI->ContinueRouting(); return;
  }
  const bool on = known.has_value() ? *known : (GetKeyState(static_cast<int>(vk)) & 1) != 0;
  pCmdUI->Enable(on ? TRUE : FALSE);
}
