// CZendrileView::OnRButtonDown: the context menu at the pointer. Its items are enabled and
// greyed by the same update handlers as the menu bar's, and a chosen one reaches the main
// window as a menu command; the press then goes on to the control.
#include "editor/ZendrileView.h"
#include "framework/window/App.h"
#include "framework/window/Menu.h"
#include "res/Resource.h"

void CZendrileView::OnRButtonDown(UINT, CPoint point) {
  CMenu menu;
  menu.LoadMenu(IDR_POPUP);
  CMenu* popup = menu.GetSubMenu(0);
  ClientToScreen(&point);
  if (popup) popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
  Default();
  // The loaded menu is destroyed with its object.
}
