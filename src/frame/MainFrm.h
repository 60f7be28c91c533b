// CMainFrame: the program's one top-level window, the MDI frame with the menu bar, a dockable
// toolbar, the status bar and the client area of the document windows. Its caption never
// shows document names. It handles the commands that move between document windows.
#pragma once

#include "framework/docview/ControlBar.h"
#include "framework/docview/MDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNAMIC(CMainFrame)
 public:
  // Stores itself in g_pMainFrame.
  CMainFrame();
  ~CMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Keys of table 128, then the program's own keys (table 137).
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;

  // ---- Window navigation (WindowNav.cpp) ----
  void OnWindowBackward();
  void OnWindowForward();
  void OnWindowPrevious();
  void OnUpdateWindowNav(CCmdUI* pCmdUI);
  void OnWindowNextChild();
  // Ctrl+W: closes the active document window, as Ctrl+F4 does.
  void OnWindowCloseActive();
  void OnUpdateWindowCloseActive(CCmdUI* pCmdUI);
  // The status bar's encoding pane while no document window is open: blank.
  void OnUpdateIndicatorEncoding(CCmdUI* pCmdUI);

  // Replace-all over every window (src/grep/ReplaceAll.cpp): activates the next document
  // window and sends it the replace-all command, while some window has not had its pass.
  void OnGrepChainNext();

  // ---- The search of a folder's files (src/grep) ----
  // Ctrl+G: the folder search dialog, then a results window for the search.
  void OnEditFileSearch();

  // ---- Document windows among the MDI children ----
  // The children of the MDI client are the document windows (CChildFrame, counted in
  // g_nChildCount) and the program's other windows (a folder search's results), which the
  // chains over the documents pass over.
  // The next document window becomes active: as WM_MDINEXT would make it, sent again while
  // no document window is on top, but without activating the windows passed over.
  void NextDocumentWindow();
  // The topmost document window, or null.
  CMDIChildWnd* TopDocumentWindow() const;
  // Every child, of every kind.
  int WindowCount() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  DECLARE_MESSAGE_MAP()

 private:
  // The topmost child of the MDI client: the active window (a document's or a results
  // window), or null.
  CWnd* TopChild() const;
  // The start of moving forward or backward: the window left is remembered for the previous
  // command, which starts afresh; with no window, the notice that there is none to switch to.
  CWnd* LeaveTopChild();

  HACCEL m_hAccelMore = nullptr;
};
