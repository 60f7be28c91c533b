// CMDIFrameWnd: the main frame with its MDI client, the route through the active child, the
// menu bar switching and the Window menu's commands and keys.
#include "framework/docview/MDIFrameWnd.h"

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/Document.h"
#include "framework/docview/MDIClient.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Keys.h"

// Drives the document windows by sending WM_MDI* messages to the client window; the frame keeps
// the client's handle and caches nothing about the children. MDIGetActive is the hinge: command
// routing, the menu bar, the caption and the enabling of the Window commands ask it anew. The
// client is made in OnCreateClient, which searches the default menu for the popup that takes the
// window list. Keys come in through PreTranslateMessage, ahead of the base class, and menu
// commands through the message map.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_WM_INITMENUPOPUP()
  ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
  ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + AFX_MDI_WINDOW_LIST_MAX - 1, OnWindowListItem)
  ON_COMMAND(AFX_IDM_MORE_WINDOWS, OnWindowMore)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
// The handle alone is not enough: IsWindow skips a window that is already gone.
CMDIFrameWnd::~CMDIFrameWnd() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// Looked up from the handle at each call, so callers must expect null when no client object stands
// behind it.
CMDIClientWnd* CMDIFrameWnd::Client() const { return dynamic_cast<CMDIClientWnd*>(CWnd::FromHandle(m_hWndMDIClient)); }

HMENU CMDIFrameWnd::FindWindowMenu(HMENU hMenu) {
  CMenu* menu = IsMenu(hMenu) ? CMenu::FromHandle(hMenu) : nullptr;
  if (!menu) return nullptr;
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    CMenu* popup = menu->GetSubMenu(i);
    if (!popup) continue;
    const int items = static_cast<int>(popup->GetMenuItemCount());
    for (int j = 0; j < items; ++j) {
      // One id from the range ID_WINDOW_NEW to ID_WINDOW_TILE_VERT is enough, and the first popup
      // holding one wins. Popups nested deeper are not searched, and a new Window command is
      // recognized here if its id lies in that range.
      const UINT id = popup->GetMenuItemID(j);
      if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT) return popup->m_hMenu;
    }
  }
  return nullptr;
}

// ---- Creation ----

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  // With no default menu, or none with Window commands, the client is still created, with a null
  // window menu.
  return CreateClient(lpcs, CMenu::FromHandle(FindWindowMenu(m_hMenuDefault)));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
  auto client = std::make_unique<CMDIClientWnd>();
  if (!client->CreateClient(this, pWindowMenu ? pWindowMenu->m_hMenu : nullptr)) return FALSE;
  // The handle is copied before the move, which leaves client null. From then on the object lives
  // as long as its window; if creation failed above, the unique_ptr frees it.
  m_hWndMDIClient = client->m_hWnd;
  zen::window::OwnUntilDestroyed(std::move(client));
  return TRUE;
}

// ---- The children ----

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  if (pWndActivate) ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd));
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  // Starts as FALSE so that the caller gets a defined answer even if the message writes nothing
  // through lParam.
  BOOL maximized = FALSE;
  auto hwnd = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  if (pbMaximized) *pbMaximized = maximized;
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(hwnd));
}

void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// A nonzero lParam turns WM_MDINEXT round to the previous child; the null wParam means counting
// from the active one.
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  if (pWnd) ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd));
}
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  if (pWnd) ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd));
}
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType)); }
void CMDIFrameWnd::MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE); }

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  auto previous = reinterpret_cast<HMENU>(
      ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                    reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
  return CMenu::FromHandle(previous);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  // Falls back to this frame, so the result is not null even with no child open.
  return child ? static_cast<CFrameWnd*>(child) : this;
}

// ---- Routing ----

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child first (its view, the view's document, the child), then this frame and
  // the application.
  if (CMDIChildWnd* child = MDIGetActive();
      child && !GetPreviewWnd() && child->RouteToViewAndFrame(nID, nCode, pExtra, pHandlerInfo)) {
    return TRUE;
  }
  // Reached when no child is active, when the child's route left the command unhandled, or while a
  // preview is up: then the child is passed over although it is still active.
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::TranslateMDIKeys(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return FALSE;
  // Only keys typed in a document window.
  CWnd* target = CWnd::FromHandle(msg.hwnd);
  CWnd* client = CWnd::FromHandle(m_hWndMDIClient);
  // IsChild also accepts deeper descendants, so a control inside a view counts as typed in a
  // document window.
  if (!target || !client || !client->IsChild(target)) return FALSE;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  // Alt rules the key out, so Ctrl+Alt combinations go on to the normal handling.
  if (!control || alt) return FALSE;
  const auto vk = static_cast<UINT>(msg.wParam);
  if (vk == VK_F6 || vk == VK_TAB) {
    if (shift) {
      MDIPrev();
    } else {
      MDINext();
    }
    // Reported as handled, so the control with the focus does not see Ctrl+Tab or Ctrl+F6 as
    // input.
    return TRUE;
  }
  if (vk == VK_F4 && !shift) {
    // WM_CLOSE is sent rather than the window destroyed, so the child's own close handling runs
    // and may keep it open.
    if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_CLOSE);
    return TRUE;
  }
  return FALSE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && TranslateMDIKeys(*pMsg)) return TRUE;
  return CFrameWnd::PreTranslateMessage(pMsg);
}

// ---- Menu, caption, layout ----

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  // An active child chooses the menu bar itself; the rest applies to the frame with no child open.
  if (CMDIChildWnd* child = MDIGetActive()) {
    child->OnUpdateFrameMenu(hMenuAlt);
    return;
  }
  HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
  // The popup is searched in the same menu that becomes the bar, so the window list moves along
  // with it.
  MDISetMenu(CMenu::FromHandle(menu), CMenu::FromHandle(FindWindowMenu(menu)));
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CMDIChildWnd* child = MDIGetActive();
  CDocument* document = child ? child->GetActiveDocument() : nullptr;
  CString title;
  if (bAddToTitle && child && document) child->GetWindowText(title);
  // Null stands for no document title: when bAddToTitle is off, no child is active, the child has
  // no document or its caption is empty.
  UpdateFrameTitleForDocument(title.IsEmpty() ? nullptr : title.c_str());
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  if (CMDIClientWnd* client = Client(); client && pPopupMenu && pPopupMenu->m_hMenu == client->GetWindowMenu()) {
    // Filled in before the base class handles the popup, so the items that open show the present
    // titles and active window.
    client->RefreshWindowList(false);
  }
  CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

// ---- Window commands ----

void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* active = MDIGetActive();
  CDocument* document = active ? active->GetActiveDocument() : nullptr;
  CDocTemplate* tmpl = document ? document->GetDocTemplate() : nullptr;
  // Covers the whole chain above: no active child, a child without a document, or a document
  // without a template.
  if (!tmpl) {
    AfxBeepNotice(MB_OK, zen::res::FormatString(AFX_IDS_NO_WINDOW_TO_COPY));
    return;
  }
  // The active child is passed along as the frame to model the new one on; the document is shared,
  // not opened again.
  CFrameWnd* frame = tmpl->CreateNewFrame(document, active);
  if (!frame) return;
  tmpl->InitialUpdateFrame(frame, document);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    // FALSE tells ON_COMMAND_EX that the command was not handled, so routing goes on.
    default: return FALSE;
  }
  return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() ? TRUE : FALSE); }

void CMDIFrameWnd::OnWindowListItem(UINT nID) {
  CMDIClientWnd* client = Client();
  if (!client) return;
  // Must be the list the menu was built from, not ChildrenByAge. With twelve windows open and the
  // eleventh active, the ninth item (0xFF08, index 8) stands for the eleventh window, not the
  // ninth.
  const std::vector<CMDIChildWnd*> children = client->ListedChildren();
  const std::size_t index = nID - AFX_IDM_FIRST_MDICHILD;
  // An item left over from a longer list has no entry here and does nothing.
  if (index < children.size()) MDIActivate(children[index]);
}

void CMDIFrameWnd::OnWindowMore() {
  CMDIClientWnd* client = Client();
  if (!client) return;
  const std::vector<CMDIChildWnd*> children = client->ChildrenByAge();
  zen::toolkit::ListDialogRequest request;
  request.owner = m_hWnd;
  CString text;
  if (zen::res::LoadString(AFX_IDS_SELECT_WINDOW, text)) request.title = text.str();
  if (zen::res::LoadString(AFX_IDS_SELECT_WINDOW_LABEL, text)) request.label = text.str();
  CMDIChildWnd* active = client->GetActive();
  for (CMDIChildWnd* child : children) {
    CString title;
    child->GetWindowText(title);
    // Taken before the push, so the size is the index this child is about to get.
    if (child == active) request.selected = static_cast<int>(request.items.size());
    request.items.push_back(title.str());
  }
  const std::optional<int> chosen = zen::toolkit::Current()->Dialogs().ListDialog(request);
  // The windows may have changed while the dialog was open: the choice is looked up again.
  if (!chosen || *chosen < 0) return;
  const std::vector<CMDIChildWnd*> now = client->ChildrenByAge();
  const auto index = static_cast<std::size_t>(*chosen);
  // The pointers are compared, not followed, since the old list may name closed windows. With A, B
  // and C listed and A closed meanwhile, choosing B finds C at index 1, and choosing C finds index
  // 2 past the end; neither activates anything.
  if (index < now.size() && index < children.size() && now[index] == children[index]) MDIActivate(now[index]);
}
