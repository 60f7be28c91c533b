// The multiple-document frames: CMDIFrameWnd, the main frame with its MDI client window in
// which the document windows live, and CMDIChildWnd, one document window.
//
// The MDI client keeps the children's stacking order; its topmost child is the active one.
// Commands reaching the main frame go to the active child first (its view, the view's
// document, the child frame), then to the main frame, then to the application. The menu bar
// is the main frame's own menu while no child is open and the active child's document
// template menu otherwise, with the list of open windows in that menu's Window popup.
#pragma once

#include "framework/base/FrameworkStrings.h"
#include "framework/docview/FrameWnd.h"

class CMDIChildWnd;
class CMDIClientWnd;

// Commands of the Window menu's list of open windows: the first child is this id, the next
// one more...
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
inline constexpr int AFX_MDI_WINDOW_LIST_MAX = 9;
// The Window menu's last item while more windows are open than it lists: all of them in a
// dialog. Its text and the dialog's are strings of the framework's own table
// (AFX_IDS_MORE_WINDOWS and AFX_IDS_SELECT_WINDOW..., base/FrameworkStrings.h).
inline constexpr UINT AFX_IDM_MORE_WINDOWS = AFX_IDM_FIRST_MDICHILD + AFX_MDI_WINDOW_LIST_MAX;

// WM_MDITILE, WM_MDICASCADE flags.
inline constexpr WPARAM MDITILE_VERTICAL = 0x0000;
inline constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
inline constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  // The MDI client window, created with the frame; all child frames are its children.
  HWND m_hWndMDIClient = nullptr;

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  // Creates the MDI client; pWindowMenu is the popup that lists the open windows.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

  // ---- The children ----
  void MDIActivate(CWnd* pWndActivate);
  // The active child, and whether it is maximized.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDINext();
  void MDIPrev();
  void MDIMaximize(CWnd* pWnd);
  void MDIRestore(CWnd* pWnd);
  void MDICascade();
  void MDITile(int nType = MDITILE_HORIZONTAL);
  void MDIIconArrange();
  // Sets the menu bar and the popup that gets the window list; returns the previous bar.
  CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
  // The popup of hMenu that holds the Window commands (ID_WINDOW_NEW...), or null.
  static HMENU FindWindowMenu(HMENU hMenu);

  CFrameWnd* GetActiveFrame() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnUpdateFrameMenu(HMENU hMenuAlt) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;

  // ID_WINDOW_NEW: a second window on the active document.
  void OnWindowNew();

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  // ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT.
  BOOL OnMDIWindowCmd(UINT nID);
  void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
  // An item of the window list: activates that child.
  void OnWindowListItem(UINT nID);
  void OnWindowMore();
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

  CMDIClientWnd* Client() const;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CMDIChildWnd;
  friend class CMDIClientWnd;
  // Ctrl+F6 / Ctrl+Tab, Ctrl+Shift+F6 / Ctrl+Shift+Tab and Ctrl+F4.
  BOOL TranslateMDIKeys(const MSG& msg);
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  // The frame as a child of pParentWnd's MDI client (the main window when null).
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
              DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
              CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIDestroy();
  void MDIMaximize();
  void MDIRestore();

  // The menu bar and accelerators while this child is active (its template's).
  HMENU m_hMenuShared = nullptr;
  HACCEL m_hAccelShared = nullptr;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Its view, the view's document, the frame itself, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnUpdateFrameMenu(HMENU hMenuAlt) override;
  void ActivateFrame(int nCmdShow = -1) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  // Brought to the top of the MDI client: becomes the active child.
  LRESULT OnChildActivate(WPARAM wParam, LPARAM lParam);
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  // The system menu: built by the framework, its items' states from the window's state, its
  // commands carried out here.
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  friend class CMDIFrameWnd;
  friend class CMDIClientWnd;
  void CreateSystemMenu();
  CMenu m_sysMenu;
};
