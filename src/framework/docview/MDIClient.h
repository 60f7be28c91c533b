// The MDI client window: the parent of the document windows (MDI child frames). It keeps which
// child is active (always the topmost, since activating a child brings it to the top), carries
// out the WM_MDI* messages (next, activate, maximize, restore, cascade, tile, arrange, destroy,
// set menu) and keeps the list of open windows in the Window menu.
#pragma once

#include <map>
#include <vector>

#include "framework/window/Wnd.h"

class CMDIFrameWnd;
class CMDIChildWnd;

class CMDIClientWnd : public CWnd {
 public:
  CMDIClientWnd() = default;

  BOOL CreateClient(CMDIFrameWnd* pFrame, HMENU hWindowMenu);

  CMDIChildWnd* GetActive() const;
  // The children in the order they were opened (the window list's order).
  std::vector<CMDIChildWnd*> ChildrenByAge() const;
  // The windows the Window menu lists, in its order: the first nine by age, the last of them
  // given to the active window when it is not among them.
  std::vector<CMDIChildWnd*> ListedChildren() const;
  // The children from the top of the stacking order down.
  std::vector<CMDIChildWnd*> ChildrenByZOrder() const;

  // Called by the children.
  void ChildCreated(CMDIChildWnd* pChild);
  void ChildActivated(CMDIChildWnd* pChild);
  void ChildDestroying(CMDIChildWnd* pChild);
  void ChildRetitled();

  // The popup that lists the open windows (null: none); the list moves there.
  void SetWindowMenu(HMENU hMenu);
  HMENU GetWindowMenu() const { return m_hWindowMenu; }
  // Puts the current list of windows, with the active one checked, into the Window menu, and
  // shows the menu bar again unless the menu is being opened (then it shows its new items).
  void RefreshWindowList(bool redrawMenuBar = true);

 protected:
  LRESULT OnMDIActivateMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIGetActive(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIMaximize(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIRestore(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDICascade(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDITile(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIIconArrange(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
  void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  CMDIFrameWnd* Frame() const;
  void Activate(CMDIChildWnd* pChild);
  void Maximize(CMDIChildWnd* pChild);
  void Restore(CMDIChildWnd* pChild);
  void ClearWindowList();
  RECT DefaultChildRect(std::size_t index) const;

  HWND m_hActive = nullptr;
  std::vector<HWND> m_byAge;
  HMENU m_hWindowMenu = nullptr;
  std::size_t m_nextCascade = 0;
  std::map<HWND, RECT> m_normalRects;  // where maximized children go back to
};
