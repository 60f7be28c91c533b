// CFrameWnd: a frame window around views and control bars. It is loaded from a resource set
// (menu, accelerator table, icon and title string with the same number), routes commands
// (active view, its document, the frame, the application), applies its accelerators to keys,
// lays out its bars, shows command prompts in its status bar and keeps its caption in step
// with the active document when it has FWS_ADDTOTITLE.
#pragma once

#include <vector>

#include "framework/base/CString.h"
#include "framework/docview/DocTemplate.h"
#include "framework/window/Menu.h"
#include "framework/window/Wnd.h"

class CControlBar;
class CDocument;
class CView;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Stands for "let the system choose" (CW_USEDEFAULT).
  static const CRect rectDefault;

  // Loads the resources of nIDResource and creates the frame with them. pContext names the
  // view to create inside (document frames); pParentWnd is null for a top-level frame.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  using CWnd::Create;
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, HMENU hMenu = nullptr, DWORD dwExStyle = 0,
              CCreateContext* pContext = nullptr);

  // ---- Views and documents ----
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  // The frame whose view is active: itself here, the active child for an MDI frame.
  virtual CFrameWnd* GetActiveFrame();
  virtual CDocument* GetActiveDocument();
  // Creates a view of pContext->m_pNewViewClass as a child of this frame.
  virtual CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  // The first frame up the parent chain (for a child frame, the main frame).
  CFrameWnd* GetParentFrame() const;
  // The print preview shown in this frame in place of its views (null: none). While it is
  // shown, commands go to it, then to this frame and the application, not to the views.
  void SetPreviewWnd(CWnd* pPreview) { m_hWndPreview = pPreview ? pPreview->GetSafeHwnd() : nullptr; }
  CWnd* GetPreviewWnd() const;
  // The frame's control bars that still exist, in the order they joined.
  std::vector<CControlBar*> ControlBars() const;

  // ---- Caption and menu ----
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
  virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
  CString GetTitle() const { return m_strTitle; }
  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
  // The title string's first part and the frame's resources.
  HMENU m_hMenuDefault = nullptr;
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDResource = 0;
  // The view window number in the caption ("Name:2"); 0 when the document has one frame.
  int m_nWindow = 0;
  BOOL m_bAutoMenuEnable = TRUE;

  // ---- Control bars ----
  // Sides of the frame bars may dock on (CBRS_ALIGN_*).
  void EnableDocking(DWORD dwDockStyle);
  // Docks the bar: on the side nDockBarID names (AFX_IDW_DOCKBAR_*), else its own alignment.
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const RECT* lpRect = nullptr);
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  CControlBar* GetControlBar(UINT nID) const;
  // Places the bars on their sides and the client (view or MDI client) in what is left.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  DWORD GetDockingSides() const { return m_dwDockSides; }

  // ---- Status bar ----
  void SetMessageText(LPCTSTR lpszText);
  // The prompt of a command: the part before "\n" of its string ("ﾚﾃﾞｨ" for 0).
  void SetMessageText(UINT nID);
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  CWnd* GetMessageBar() const;
  // A short notice in the message pane, for what a beep alone would leave unsaid; it gives way
  // to the idle text at the next key press or click.
  void ShowNotice(LPCTSTR lpszText);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The main window's end ends the message loop.
  void PostNcDestroy() override;
  // The frame's peer shows the icon of its resource set.
  void PreCreatePeer(zen::toolkit::PeerInit& init) override;

 protected:
  // The frame's resource set, and its title: the first line of that set's string.
  void LoadTitle(UINT nIDResource);
  // CreateEx under the frame's title; rectDefault lets the system choose place and size.
  BOOL CreateFrame(DWORD dwExStyle, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, HWND hWndParent,
                   HMENU hMenu, CCreateContext* pContext);
  // The view (or, for MDI frames, the MDI client) inside the frame.
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // The WM_CREATE of frames; derived frames call it first in their own OnCreate.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnClose();
  void OnSize(UINT nType, int cx, int cy);
  void OnSetFocus(CWnd* pOldWnd);
  void OnDropFiles(HDROP hDropInfo);
  void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  // WM_RECOVERYNOTKEPT: the application tells the user that unsaved work is not being kept.
  LRESULT OnRecoveryNotKept(WPARAM wParam, LPARAM lParam);
  // ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR: show or hide the bar with that id.
  BOOL OnBarCheck(UINT nID);
  void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  // The lock-key indicators of the status bar.
  void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

  // The frame's command route without the application at its end (for an MDI frame that
  // routes through its active child first).
  BOOL RouteToViewAndFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  BOOL TranslateFrameAccelerator(MSG* pMsg, HACCEL hAccel);
  bool IsMainFrame() const;

  CString m_strTitle;
  CView* m_pViewActive = nullptr;
  HWND m_hWndPreview = nullptr;
  std::vector<HWND> m_listControlBars;  // the bars, by handle: they may go before the frame
  DWORD m_dwDockSides = 0;
  UINT m_nIDTracking = 0;  // the command whose prompt the status bar shows
  bool m_bNoticeShown = false;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CControlBar;
  void AddControlBar(CControlBar* pBar);
  CMenu m_menuDefault;
};

// Shows a notice in the main frame's message pane (CFrameWnd::ShowNotice); nothing without one.
void AfxShowNotice(LPCTSTR lpszText);
// A failure the user hears (MessageBeep) and reads: the beep, and the text as a notice.
void AfxBeepNotice(UINT uType, const CString& text);

// Docking sides for DockControlBar.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
