// Message-map entries for window messages: each ON_WM_xxx() binds the handler of the usual
// name and signature (OnCreate, OnDestroy, OnKeyDown...) and cracks wParam and lParam for it.
// Included at the end of Wnd.h.
#pragma once

#include "framework/window/MessageMap.h"

// Turns raw window messages into typed handler calls. Each ON_WM_ macro produces a map entry that
// pairs a message number with an invoker template instantiated for one member function. When the
// entry runs, the invoker unpacks wParam and lParam from the call record, calls the member on the
// target and returns TRUE to report the message as handled. Only the create and mouse-wheel
// invokers write a result back. The requires clauses reject a handler with the wrong signature at
// compile time.
class CMenu;

namespace zen::msgmap {

// The casts to short keep the sign, since coordinates can be negative, for instance on a monitor
// left of the primary one: a low word of 0xFFF6 becomes -10, not 65526.
inline CPoint PointFromLParam(LPARAM lParam) {
  return CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
}
// Only declared, because CMenu is an incomplete type in this header.
CMenu* MenuFromHandle(HMENU hMenu);
// Takes an integer because the handle arrives in wParam for some messages and in lParam for
// others.
inline CWnd* WndFromParam(std::uintptr_t value) { return CWnd::FromHandle(reinterpret_cast<HWND>(value)); }

// int OnCreate(LPCREATESTRUCT)
template <auto Fn>
  requires HasSignature<Fn, int(LPCREATESTRUCT)>
BOOL OnCreate(CCmdTarget* t, AFX_MSGCALL& c) {
  // The handler's return value must travel back: by Win32 convention -1 from WM_CREATE makes
  // window creation fail.
  c.result = (Target<Fn>(t)->*Fn)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
  return TRUE;
}

// void OnXxx(): WM_DESTROY, WM_NCDESTROY, WM_CLOSE, WM_PAINT
template <auto Fn>
  requires HasSignature<Fn, void()>
BOOL Void(CCmdTarget* t, AFX_MSGCALL&) {
  (Target<Fn>(t)->*Fn)();
  // The handler returns nothing, so the result in the call record stays as it was; TRUE alone
  // marks the message as handled.
  return TRUE;
}

// void OnSize(UINT nType, int cx, int cy)
template <auto Fn>
  requires HasSignature<Fn, void(UINT, int, int)>
BOOL OnSize(CCmdTarget* t, AFX_MSGCALL& c) {
  // The width is in the low word and the height in the high word, as CWnd::ShowWindow and
  // CWnd::MoveWindow pack them: MAKELPARAM(640, 480) arrives as cx 640, cy 480.
  auto l = static_cast<std::uintptr_t>(c.lParam);
  (Target<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
  return TRUE;
}

// void OnMove(int x, int y)
template <auto Fn>
  requires HasSignature<Fn, void(int, int)>
BOOL OnMove(CCmdTarget* t, AFX_MSGCALL& c) {
  // The position is packed like a mouse point, so a window placed left of or above its origin
  // keeps its negative coordinates.
  CPoint p = PointFromLParam(c.lParam);
  (Target<Fn>(t)->*Fn)(p.x, p.y);
  return TRUE;
}

// void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags), also for key up and characters
template <auto Fn>
  requires HasSignature<Fn, void(UINT, UINT, UINT)>
BOOL Key(CCmdTarget* t, AFX_MSGCALL& c) {
  // The low word is the repeat count and the high word holds the key flags, both unsigned. An
  // lParam of 0xC0000001 gives a count of 1 and flags of 0xC000.
  auto l = static_cast<std::uintptr_t>(c.lParam);
  (Target<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), LOWORD(l), HIWORD(l));
  return TRUE;
}

// void OnLButtonDown(UINT nFlags, CPoint point) and the other buttons and moves
template <auto Fn>
  requires HasSignature<Fn, void(UINT, CPoint)>
BOOL Mouse(CCmdTarget* t, AFX_MSGCALL& c) {
  (Target<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), PointFromLParam(c.lParam));
  return TRUE;
}

// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
template <auto Fn>
  requires HasSignature<Fn, BOOL(UINT, short, CPoint)>
BOOL MouseWheel(CCmdTarget* t, AFX_MSGCALL& c) {
  // The high word is the wheel movement and must be read as signed: 0xFF88 is -120, one notch
  // towards the user. The low word holds the keys and buttons held down.
  auto w = static_cast<std::uintptr_t>(c.wParam);
  c.result = (Target<Fn>(t)->*Fn)(LOWORD(w), static_cast<short>(HIWORD(w)), PointFromLParam(c.lParam));
  return TRUE;
}

// void OnContextMenu(CWnd* pWnd, CPoint pos)
template <auto Fn>
  requires HasSignature<Fn, void(CWnd*, CPoint)>
BOOL ContextMenu(CCmdTarget* t, AFX_MSGCALL& c) {
  (Target<Fn>(t)->*Fn)(WndFromParam(c.wParam), PointFromLParam(c.lParam));
  // When the menu is asked for from the keyboard, lParam is -1 and the sign-keeping unpacking
  // gives the handler the point (-1, -1).
  return TRUE;
}

// void OnDropFiles(HDROP)
template <auto Fn>
  requires HasSignature<Fn, void(HDROP)>
BOOL DropFiles(CCmdTarget* t, AFX_MSGCALL& c) {
  (Target<Fn>(t)->*Fn)(reinterpret_cast<HDROP>(c.wParam));
  // The drop handle is not released here. CWnd::OnDropFiles does that, so a handler that never
  // calls it has to call DragFinish itself.
  return TRUE;
}

// void OnSetFocus(CWnd* pOldWnd), void OnKillFocus(CWnd* pNewWnd)
template <auto Fn>
  requires HasSignature<Fn, void(CWnd*)>
BOOL Focus(CCmdTarget* t, AFX_MSGCALL& c) {
  (Target<Fn>(t)->*Fn)(WndFromParam(c.wParam));
  // Both focus messages carry the other window in wParam: the one gaining focus for WM_KILLFOCUS,
  // the one losing it for WM_SETFOCUS.
  return TRUE;
}

// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
template <auto Fn>
  requires HasSignature<Fn, void(UINT, CWnd*, BOOL)>
BOOL Activate(CCmdTarget* t, AFX_MSGCALL& c) {
  // The low word is the activation state and the high word tells whether the window is minimized.
  // Unlike the focus messages, the other window comes in lParam.
  auto w = static_cast<std::uintptr_t>(c.wParam);
  (Target<Fn>(t)->*Fn)(LOWORD(w), WndFromParam(static_cast<std::uintptr_t>(c.lParam)), HIWORD(w) ? TRUE : FALSE);
  return TRUE;
}

// void OnShowWindow(BOOL bShow, UINT nStatus)
template <auto Fn>
  requires HasSignature<Fn, void(BOOL, UINT)>
BOOL ShowWindow(CCmdTarget* t, AFX_MSGCALL& c) {
  (Target<Fn>(t)->*Fn)(c.wParam ? TRUE : FALSE, static_cast<UINT>(c.lParam));
  return TRUE;
}

// void OnEnable(BOOL bEnable)
template <auto Fn>
  requires HasSignature<Fn, void(BOOL)>
BOOL Enable(CCmdTarget* t, AFX_MSGCALL& c) {
  (Target<Fn>(t)->*Fn)(c.wParam ? TRUE : FALSE);
  // Any nonzero wParam reaches the handler as exactly TRUE, so comparing the argument with TRUE
  // works.
  return TRUE;
}

// void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
template <auto Fn>
  requires HasSignature<Fn, void(CMenu*, UINT, BOOL)>
BOOL InitMenuPopup(CCmdTarget* t, AFX_MSGCALL& c) {
  // The low word is the popup's position in its parent menu; the high word marks the system menu,
  // which CWnd::OnInitMenuPopup skips.
  auto l = static_cast<std::uintptr_t>(c.lParam);
  (Target<Fn>(t)->*Fn)(MenuFromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(l), HIWORD(l) ? TRUE : FALSE);
  return TRUE;
}

// void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
template <auto Fn>
  requires HasSignature<Fn, void(UINT, UINT, HMENU)>
BOOL MenuSelect(CCmdTarget* t, AFX_MSGCALL& c) {
  // For an item that opens a submenu, the low word is its position rather than a command ID. A
  // high word of 0xFFFF with a null menu means that the menu was closed.
  auto w = static_cast<std::uintptr_t>(c.wParam);
  (Target<Fn>(t)->*Fn)(LOWORD(w), HIWORD(w), reinterpret_cast<HMENU>(c.lParam));
  return TRUE;
}

// void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
template <auto Fn>
  requires HasSignature<Fn, void(BOOL, CWnd*, CWnd*)>
BOOL MDIActivate(CCmdTarget* t, AFX_MSGCALL& c) {
  // The message has no activation flag, so it is derived by comparing the activated window with
  // the receiver. On a switch from child A to child B, A is called with FALSE and B with TRUE. The
  // target must be a CWnd for this cast to hold.
  CWnd* self = static_cast<CWnd*>(t);
  CWnd* activated = WndFromParam(static_cast<std::uintptr_t>(c.lParam));
  CWnd* deactivated = WndFromParam(c.wParam);
  (Target<Fn>(t)->*Fn)(activated == self ? TRUE : FALSE, activated, deactivated);
  return TRUE;
}

}  // namespace zen::msgmap

// The handler is a template argument, so the entry stores a plain function pointer and no member
// pointer. ThisClass must be defined where the macro is used, and the trailing comma lets entries
// follow one another in an initializer.
#define ZEN_ON_WM_(message, invoker, memberFxn) \
  AFX_MSGMAP_ENTRY{(message), 0, 0, 0, &::zen::msgmap::invoker<&ThisClass::memberFxn>},

// The second argument picks the invoker and the third the handler; here they merely share a name,
// while WM_DESTROY pairs Void with OnDestroy.
#define ON_WM_CREATE() ZEN_ON_WM_(WM_CREATE, OnCreate, OnCreate)
#define ON_WM_DESTROY() ZEN_ON_WM_(WM_DESTROY, Void, OnDestroy)
#define ON_WM_NCDESTROY() ZEN_ON_WM_(WM_NCDESTROY, Void, OnNcDestroy)
#define ON_WM_CLOSE() ZEN_ON_WM_(WM_CLOSE, Void, OnClose)
#define ON_WM_PAINT() ZEN_ON_WM_(WM_PAINT, Void, OnPaint)
#define ON_WM_SIZE() ZEN_ON_WM_(WM_SIZE, OnSize, OnSize)
#define ON_WM_MOVE() ZEN_ON_WM_(WM_MOVE, OnMove, OnMove)
#define ON_WM_SETFOCUS() ZEN_ON_WM_(WM_SETFOCUS, Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() ZEN_ON_WM_(WM_KILLFOCUS, Focus, OnKillFocus)
#define ON_WM_ACTIVATE() ZEN_ON_WM_(WM_ACTIVATE, Activate, OnActivate)
#define ON_WM_SHOWWINDOW() ZEN_ON_WM_(WM_SHOWWINDOW, ShowWindow, OnShowWindow)
#define ON_WM_ENABLE() ZEN_ON_WM_(WM_ENABLE, Enable, OnEnable)
// Key and character messages share one parameter layout, so one invoker serves them; only the
// message and the handler differ.
#define ON_WM_KEYDOWN() ZEN_ON_WM_(WM_KEYDOWN, Key, OnKeyDown)
#define ON_WM_KEYUP() ZEN_ON_WM_(WM_KEYUP, Key, OnKeyUp)
#define ON_WM_SYSKEYDOWN() ZEN_ON_WM_(WM_SYSKEYDOWN, Key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() ZEN_ON_WM_(WM_SYSKEYUP, Key, OnSysKeyUp)
#define ON_WM_CHAR() ZEN_ON_WM_(WM_CHAR, Key, OnChar)
#define ON_WM_SYSCHAR() ZEN_ON_WM_(WM_SYSCHAR, Key, OnSysChar)
// Button and move messages share the Mouse invoker in the same way.
#define ON_WM_LBUTTONDOWN() ZEN_ON_WM_(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() ZEN_ON_WM_(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ZEN_ON_WM_(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ZEN_ON_WM_(WM_RBUTTONDOWN, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() ZEN_ON_WM_(WM_RBUTTONUP, Mouse, OnRButtonUp)
#define ON_WM_MOUSEMOVE() ZEN_ON_WM_(WM_MOUSEMOVE, Mouse, OnMouseMove)
// The wheel needs its own invoker, because its wParam also carries the movement and its handler
// returns a value.
#define ON_WM_MOUSEWHEEL() ZEN_ON_WM_(WM_MOUSEWHEEL, MouseWheel, OnMouseWheel)
#define ON_WM_CONTEXTMENU() ZEN_ON_WM_(WM_CONTEXTMENU, ContextMenu, OnContextMenu)
#define ON_WM_DROPFILES() ZEN_ON_WM_(WM_DROPFILES, DropFiles, OnDropFiles)
#define ON_WM_INITMENUPOPUP() ZEN_ON_WM_(WM_INITMENUPOPUP, InitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUSELECT() ZEN_ON_WM_(WM_MENUSELECT, MenuSelect, OnMenuSelect)
#define ON_WM_MDIACTIVATE() ZEN_ON_WM_(WM_MDIACTIVATE, MDIActivate, OnMDIActivate)
