// CGrepDlg: the modeless Grep dialog and the shared search state it keeps.
#include "grep/GrepDlg.h"

#include <algorithm>
#include <memory>

#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

BEGIN_MESSAGE_MAP(CGrepDlg, CDialog)
  ON_EN_UPDATE(IDC_FIND_TEXT, OnTextUpdate)
  ON_EN_UPDATE(IDC_REPLACE_TEXT, OnTextUpdate)
  ON_BN_CLICKED(IDC_ALL_FILES, OnAllFiles)
  ON_BN_CLICKED(IDC_MATCH_CASE, OnMatchCase)
  ON_BN_CLICKED(IDC_FIND_NEXT, OnFindNext)
  ON_BN_CLICKED(IDC_REPLACE_NEXT, OnReplaceNext)
  ON_BN_CLICKED(IDC_REPLACE_ALL, OnReplaceAll)
  ON_BN_CLICKED(IDC_NEXT_WINDOW, OnNextWindow)
END_MESSAGE_MAP()

namespace {

// 0 becomes 1 and 1 becomes 0; the box's own tick flips with each click.
void Toggle(int& flag) {
  if (++flag == 2) flag = 0;
}

}  // namespace

CGrepDlg::CGrepDlg() : CDialog(IDD_GREP) {}

CGrepDlg::~CGrepDlg() { std::erase(OpenDialogs(), this); }

std::vector<CGrepDlg*>& CGrepDlg::OpenDialogs() {
  static std::vector<CGrepDlg*> open;
  return open;
}

CGrepDlg* CGrepDlg::Open(CWnd* pParent) {
  auto dialog = std::make_unique<CGrepDlg>();
  if (!dialog->Create(IDD_GREP, pParent)) return nullptr;
  return static_cast<CGrepDlg*>(zen::window::OwnUntilDestroyed(std::move(dialog)));
}

// Setting the find edit raises its text update, which mirrors both texts and sets the
// buttons. The base initialisation (data exchange) is not wanted: nothing is exchanged.
BOOL CGrepDlg::OnInitDialog() {
  SetDlgItemText(IDC_FIND_TEXT, g_strFind);
  ShowFlags();
  const std::vector<CGrepDlg*>& open = OpenDialogs();
  const auto last = std::find_if(open.rbegin(), open.rend(), [](const CGrepDlg* d) { return ::IsWindow(d->m_hWnd); });
  if (last != open.rend()) PlaceBelow(**last);
  OpenDialogs().push_back(this);
  return TRUE;  // the first tab stop, the find edit, takes the focus
}

void CGrepDlg::ShowFlags() {
  CheckDlgButton(IDC_ALL_FILES, g_nAllFiles == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_MATCH_CASE, g_nMatchCase == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// A box that showed a flag as it was when its dialog opened would say the opposite of what the
// next command does once the flag changed elsewhere (another dialog, the undo of a replace-all).
void CGrepDlg::ShowFlagsInOpenDialogs() {
  for (CGrepDlg* dialog : OpenDialogs()) {
    if (::IsWindow(dialog->m_hWnd)) dialog->ShowFlags();
  }
}

// Down and right of the last dialog by its title bar's height, so that its title still shows;
// back to the work area's corner where that would leave the work area. Without decorations
// that tell the height, by a line of the dialog's font.
void CGrepDlg::PlaceBelow(const CGrepDlg& last) {
  RECT lastRect{};
  last.GetWindowRect(&lastRect);
  POINT client{0, 0};
  last.ClientToScreen(&client);
  LONG step = client.y - lastRect.top;
  if (step <= 0) {
    RECT line{0, 0, 0, 8};
    MapDialogRect(&line);
    step = line.bottom;
  }
  RECT own{};
  GetWindowRect(&own);
  const LONG width = own.right - own.left;
  const LONG height = own.bottom - own.top;
  POINT at{lastRect.left + step, lastRect.top + step};
  const RECT area = zen::toolkit::Current()->ScreenWorkArea();
  if (at.x + width > area.right || at.y + height > area.bottom) at = POINT{area.left, area.top};
  MoveWindow(at.x, at.y, width, height);
}

void CGrepDlg::OnCancel() { DestroyWindow(); }

void CGrepDlg::ReadTexts() {
  GetDlgItemText(IDC_FIND_TEXT, m_strFindText);
  GetDlgItemText(IDC_REPLACE_TEXT, m_strReplaceText);
  g_strFind = m_strFindText;
  g_strReplace = m_strReplaceText;
}

void CGrepDlg::OnTextUpdate() {
  ReadTexts();
  const BOOL any = m_strFindText.IsEmpty() ? FALSE : TRUE;
  for (int id : {IDC_FIND_NEXT, IDC_REPLACE_NEXT, IDC_REPLACE_ALL}) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(any);
  }
}

void CGrepDlg::OnAllFiles() {
  Toggle(g_nAllFiles);
  ShowFlagsInOpenDialogs();
}
void CGrepDlg::OnMatchCase() {
  Toggle(g_nMatchCase);
  ShowFlagsInOpenDialogs();
}

// A command to this dialog's own window: the dialog does not handle it, so it goes on to
// the owner and the active view.
void CGrepDlg::SendOwnCommand(UINT nID) { SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }

void CGrepDlg::OnFindNext() { SendOwnCommand(ID_GREP_FIND_NEXT); }
void CGrepDlg::OnReplaceNext() { SendOwnCommand(ID_GREP_REPLACE_NEXT); }
void CGrepDlg::OnNextWindow() { SendOwnCommand(ID_WINDOW_NEXT_CHILD); }

// Posted: the chain runs from the message loop once this click has been handled, and goes
// with the window if the dialog is closed before it arrives.
void CGrepDlg::OnReplaceAll() {
  g_nChainIndex = 0;
  ReadTexts();
  PostMessage(WM_COMMAND, MAKEWPARAM(ID_GREP_REPLACE_ALL, 0), 0);
}
