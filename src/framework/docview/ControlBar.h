// Control bars: the toolbar and the status bar of a frame. Each keeps its buttons or panes as
// a model that its toolkit peer shows; when the loop is idle they update themselves through
// CCmdUI along the frame's command route (buttons enabled and checked, indicator panes lit
// while their lock key is on).
#pragma once

#include <string>
#include <vector>

#include "framework/base/CString.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Wnd.h"

class CFrameWnd;

namespace zen::docview {
// The string that holds a command's prompt and tooltip: the command's own number, except for
// the commands whose text the framework keeps under another number.
UINT PromptStringId(UINT nID);
}  // namespace zen::docview

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CControlBar();
  ~CControlBar() override;

  // Where the bar may dock (CBRS_ALIGN_*); 0: it stays where it is.
  void EnableDocking(DWORD dwDockStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  DWORD GetDockingStyle() const { return m_dwDockStyle; }
  BOOL IsFloating() const { return m_bFloating ? TRUE : FALSE; }
  // The bar's height (top and bottom bars) or width (side bars) in the frame's layout.
  virtual int CalcThickness() const = 0;

  // Runs the update handlers of the bar's items along pTarget's command route.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

 protected:
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  // The frame whose command route updates the bar: the first frame up the parent chain.
  CFrameWnd* TargetFrame() const;
  // Joins the frame's layout once the bar's window exists.
  void JoinFrame(CWnd* pParentWnd);

  DWORD m_dwStyle = 0;       // CBRS_* bits of the bar
  DWORD m_dwDockStyle = 0;   // where it may dock
  bool m_bFloating = false;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CFrameWnd;
};

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  CToolBar();
  ~CToolBar() override;
  using CWnd::Create;
  using CWnd::CreateEx;

  // The bar as a child of pParentWnd. dwCtrlStyle is TBSTYLE_*; dwStyle the WS_* and CBRS_*
  // bits; rcBorders the space around the buttons.
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                UINT nID = AFX_IDW_TOOLBAR);
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  // Buttons, image strip and button size from the registered toolbar resource; each
  // button's tooltip is the part after "\n" of the string with its command's number.
  BOOL LoadToolBar(UINT nIDResource);
  // The buttons from left to right (ID_SEPARATOR for a gap); images in button order.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  // The button shows this text instead of an image; an update handler's SetText changes it.
  BOOL SetButtonText(int nIndex, LPCTSTR lpszText);

  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  // The button as last shown: enabled, checked.
  const zen::toolkit::ToolButton& GetButton(int nIndex) const { return m_buttons.at(static_cast<std::size_t>(nIndex)); }
  DWORD GetControlStyle() const { return m_dwCtrlStyle; }

  int CalcThickness() const override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  // Sets a button's state; true when it changed.
  bool SetButtonState(int nIndex, bool enabled, bool checked);

 private:
  void ShowButtons();

  std::vector<zen::toolkit::ToolButton> m_buttons;
  const zen::res::Bitmap* m_pBitmap = nullptr;
  SIZE m_sizeButton{23, 22};
  SIZE m_sizeImage{16, 15};
  DWORD m_dwCtrlStyle = 0;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar();
  ~CStatusBar() override;
  using CWnd::Create;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
  // The panes from left to right: ID_SEPARATOR is the message pane, which stretches; any
  // other id is an indicator whose text is the string with that number.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  // An indicator's own text (shown while it is lit).
  CString GetIndicatorText(int nIndex) const;

  int CalcThickness() const override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 private:
  void ShowPanes();

  struct Indicator {
    CString text;  // the string with the pane's id
  };
  std::vector<zen::toolkit::StatusPane> m_panes;
  std::vector<Indicator> m_indicators;
};
