// Window-message records and the constants that only the window layer's callers need:
// MSG, CREATESTRUCT, dropped files, command codes, SetWindowPos flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Constants.h"
#include "framework/base/Types.h"

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{};
};
using LPMSG = MSG*;
using LPVOID = void*;
using UINT_PTR = std::uintptr_t;

// The creation parameters a window's PreCreateWindow may change. For a child window, hMenu
// carries the control id.
struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  LPCTSTR lpszName = nullptr;
  LPCTSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Window class names; the class picks what the toolkit shows.
inline constexpr const char* ZEN_WC_GENERIC = "ZenWnd";
inline constexpr const char* ZEN_WC_MAINFRAME = "ZenMainFrame";
inline constexpr const char* ZEN_WC_MDICLIENT = "MDICLIENT";
inline constexpr const char* ZEN_WC_MDICHILD = "ZenMDIChild";
inline constexpr const char* ZEN_WC_EDITVIEW = "RICHEDIT";
inline constexpr const char* ZEN_WC_PRINTPREVIEW = "ZenPrintPreview";
inline constexpr const char* ZEN_WC_TOOLBAR = "ToolbarWindow32";
inline constexpr const char* ZEN_WC_STATUSBAR = "msctls_statusbar32";
inline constexpr const char* ZEN_WC_DIALOG = "#32770";
inline constexpr const char* ZEN_WC_STATIC = "Static";
inline constexpr const char* ZEN_WC_EDIT = "Edit";
inline constexpr const char* ZEN_WC_BUTTON = "Button";

// Command notification codes given to OnCmdMsg.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// Sent to windows and their descendants while the loop is idle, so that bars update their
// buttons and panes through CCmdUI.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// Button messages and states.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// WM_ACTIVATE states.
inline constexpr UINT WA_INACTIVE = 0;
inline constexpr UINT WA_ACTIVE = 1;
inline constexpr UINT WA_CLICKACTIVE = 2;

// WM_SIZE types.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// SetWindowPos.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);

// WM_MENUSELECT: the item was closed (no item highlighted).
inline constexpr UINT MF_MENUCLOSED = 0xFFFF;

// Files dropped from the shell: the handle WM_DROPFILES carries in wParam.
struct HDROP__;
using HDROP = HDROP__*;
// Number of files (index 0xFFFFFFFF), or the CP932 path of one file copied into buffer
// (returns its length; with a null buffer only the length).
UINT DragQueryFile(HDROP hDrop, UINT index, LPTSTR buffer, UINT size);
void DragFinish(HDROP hDrop);

// Creation defaults and extended styles.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

// Sent to a child window brought to the top of its siblings (an MDI child becomes active).
inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
