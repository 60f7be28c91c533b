// CWnd: a framework window. The window layer keeps every window's state (tree, owner, Z
// order among siblings, style, text, geometry, focus) under a handle that is a serial number
// never handed out twice; the toolkit's peer only shows it.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/Types.h"
#include "framework/window/CmdTarget.h"
#include "framework/window/Message.h"

namespace zen::toolkit {
class Peer;
struct PeerInit;
}
class CMenu;
class CFont;
struct CCreateContext;  // the document/view layer's creation context, passed as lpParam

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  // Destroys the window if it still exists.
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of a live window; null for null, stale or foreign handles.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }

  // Stand-ins for "insert at the top / bottom" in SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;

  // ---- Creation and destruction ----
  // Builds a CREATESTRUCT, lets PreCreateWindow change it, creates the window and its peer,
  // sends WM_NCCREATE and WM_CREATE (OnCreate returning -1 destroys it again and fails),
  // then shows it when the style says WS_VISIBLE. A WS_POPUP window given a parent is owned
  // by that parent's top-level window.
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                        LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

  // Destroys the windows it owns, sends WM_DESTROY to it and then to its children (which
  // still exist while it handles it), WM_NCDESTROY bottom-up, forgets the handle and calls
  // PostNcDestroy.
  virtual BOOL DestroyWindow();
  // After the window is gone; self-owning objects release themselves here.
  virtual void PostNcDestroy();
  // Just before the peer is made: a window may add what its kind of peer needs (the surface
  // of an edit view, the icon of a frame).
  virtual void PreCreatePeer(zen::toolkit::PeerInit& init);

  // ---- Messages ----
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);

  // Key and character messages pass here, from the focus window up through its parents,
  // before they are dispatched. TRUE: consumed.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The window procedure: the message map, then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: runs a command (menu, accelerator, program) only when enabled, then
  // OnCmdMsg; control notifications go to OnCmdMsg with their code.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // The default handling of the message being handled.
  LRESULT Default();
  // The message being handled (the innermost one sent), or an empty one outside any message.
  static MSG GetCurrentMessage();

  // ---- The window tree ----
  // The parent of a child window, the owner of a top-level one.
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd);
  // GW_CHILD (topmost child), GW_HWNDFIRST, GW_HWNDLAST, GW_HWNDNEXT (below),
  // GW_HWNDPREV (above), GW_OWNER.
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetTopWindow() const { return GetWindow(GW_CHILD); }
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return GetWindow(nFlag); }
  // The first window up the parent chain that is not a child (itself if it is top-level).
  CWnd* GetParentOwner() const;
  // Up through parents and owners to the end.
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* pWnd) const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);

  // Z order: to the top of its siblings.
  void BringWindowToTop();
  // pWndInsertAfter: &wndTop, &wndBottom or the sibling to go below. SWP_* flags.
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);

  // ---- State ----
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;  // this and every parent visible
  BOOL EnableWindow(BOOL bEnable = TRUE);  // returns whether it was disabled before
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const { return (GetStyle() & WS_MINIMIZE) ? TRUE : FALSE; }
  BOOL IsZoomed() const { return (GetStyle() & WS_MAXIMIZE) ? TRUE : FALSE; }
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;

  // ---- Geometry (rectangles relative to the parent's client area) ----
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);
  void GetWindowRect(RECT* lpRect) const;  // screen coordinates
  void GetClientRect(RECT* lpRect) const;
  void ClientToScreen(POINT* lpPoint) const;
  void ClientToScreen(RECT* lpRect) const;
  void ScreenToClient(POINT* lpPoint) const;
  void ScreenToClient(RECT* lpRect) const;
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // ---- Painting ----
  void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
  void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }
  void UpdateWindow() {}
  void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw)); }
  BOOL IsRedrawEnabled() const;

  // ---- Focus and activation ----
  CWnd* SetFocus();  // returns the window that had it
  static CWnd* GetFocus();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  // Activates the window's top-level window and brings it in front of other programs' windows
  // (as far as the desktop allows): for a program asked to show something from outside.
  BOOL SetForegroundWindow();

  // ---- Menus, fonts, dropped files ----
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar();  // shows the menu's current items again
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  void DragAcceptFiles(BOOL bAccept = TRUE);

  // ---- Dialog-style helpers for child controls ----
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, CString& rString) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;

  // A message box owned by this window, answered by the toolkit (IDOK, IDYES...).
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // The toolkit peer showing this window (null without a toolkit or before creation).
  zen::toolkit::Peer* GetPeer() const;

 protected:
  // Default handlers, reached through the message maps; each does Default().
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnNcDestroy();
  void OnClose();
  void OnSize(UINT nType, int cx, int cy);
  void OnMove(int x, int y);
  void OnPaint();
  void OnSetFocus(CWnd* pOldWnd);
  void OnKillFocus(CWnd* pNewWnd);
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnEnable(BOOL bEnable);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  void OnContextMenu(CWnd* pWnd, CPoint pos);
  void OnDropFiles(HDROP hDropInfo);
  // Runs command updating for the popup's items along this window's command route.
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

  DECLARE_MESSAGE_MAP()

 private:
  friend class CWndAccess;
};

// Handle-level calls, for code that holds handles rather than objects.
BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
HWND GetFocus();

#include "framework/window/WndMessageMap.h"
