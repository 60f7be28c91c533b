// CDialog: the keyboard of a dialog box. Enter presses the default button (the focused push
// button, else the one with the default style, else OK), Esc cancels, Tab and Shift+Tab move
// between tab stops in template order, and Alt with an access key acts on its control. The
// dialog keeps all its keys: none reaches the accelerators of the windows that own it.
#include <cctype>

#include "framework/dialogs/Dialog.h"
#include "framework/window/Keys.h"

namespace {

using zen::res::ControlClass;

bool IsPushButton(const CWnd& wnd) {
  const DWORD kind = wnd.GetStyle() & 0x0F;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool CanTakeFocus(const CWnd& wnd) {
  return (wnd.GetStyle() & WS_VISIBLE) && wnd.IsWindowEnabled();
}

// Whether "&" marks key in text ("&&" is a literal ampersand).
bool HasAccessKey(std::string_view text, UINT key) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (next == '&') {
      ++i;
      continue;
    }
    return std::toupper(next) == static_cast<int>(key);
  }
  return false;
}

}  // namespace

const CDialog::Control* CDialog::ControlOf(const CWnd* wnd) const {
  for (const Control& c : m_controls)
    if (c.wnd.get() == wnd) return &c;
  return nullptr;
}

CWnd* CDialog::FirstTabStop() const {
  for (const Control& c : m_controls)
    if ((c.wnd->GetStyle() & WS_TABSTOP) && CanTakeFocus(*c.wnd)) return c.wnd.get();
  return nullptr;
}

CWnd* CDialog::NextTabStop(const CWnd* from, bool backwards) const {
  const std::size_t n = m_controls.size();
  if (n == 0) return nullptr;
  std::size_t start = n - 1;  // so that the first step forward lands on control 0
  if (backwards) start = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (m_controls[i].wnd.get() == from) start = i;
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t i = backwards ? (start + n - step) % n : (start + step) % n;
    CWnd* wnd = m_controls[i].wnd.get();
    if ((wnd->GetStyle() & WS_TABSTOP) && CanTakeFocus(*wnd)) return wnd;
  }
  return nullptr;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl) return;
  pWndCtrl->SetFocus();
  // An edit given the focus by the dialog (Tab, its access key, the first focus) has all its
  // text selected, so that typing replaces it.
  const Control* control = IsWindow(pWndCtrl->m_hWnd) ? ControlOf(pWndCtrl) : nullptr;
  if (control && control->cls == ControlClass::Edit) pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() { GotoDlgCtrl(NextTabStop(GetFocus(), false)); }
void CDialog::PrevDlgCtrl() { GotoDlgCtrl(NextTabStop(GetFocus(), true)); }

CWnd* CDialog::DefaultButton() const {
  for (const Control& c : m_controls)
    if (c.cls == ControlClass::Button && (c.wnd->GetStyle() & 0x0F) == BS_DEFPUSHBUTTON) return c.wnd.get();
  return nullptr;
}

UINT CDialog::GetDefID() const {
  CWnd* button = DefaultButton();
  return button ? static_cast<UINT>(button->GetDlgCtrlID()) : static_cast<UINT>(IDOK);
}

void CDialog::SetDefID(UINT nID) {
  for (const Control& c : m_controls) {
    if (c.cls != ControlClass::Button || !IsPushButton(*c.wnd)) continue;
    const bool isNew = static_cast<UINT>(c.wnd->GetDlgCtrlID()) == nID;
    c.wnd->ModifyStyle(0x0F, isNew ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  }
}

void CDialog::PressDefault() {
  CWnd* focus = GetFocus();
  if (const Control* c = ControlOf(focus); c && c->cls == ControlClass::Button && IsPushButton(*focus)) {
    focus->SendMessage(BM_CLICK);
    return;
  }
  // A disabled default button ignores the click, and Enter does nothing.
  if (CWnd* button = DefaultButton()) {
    button->SendMessage(BM_CLICK);
  } else if (CWnd* ok = GetDlgItem(IDOK)) {
    ok->SendMessage(BM_CLICK);
  } else {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
}

void CDialog::PressCancel() {
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (cancel && !cancel->IsWindowEnabled()) return;
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
}

bool CDialog::HandleMnemonic(UINT vk) {
  for (const Control& c : m_controls) {
    CString text;
    c.wnd->GetWindowText(text);
    const bool literal = c.cls == ControlClass::Static && (c.wnd->GetStyle() & SS_NOPREFIX);
    if (literal || !HasAccessKey(text.view(), vk) || !CanTakeFocus(*c.wnd)) continue;
    if (c.cls == ControlClass::Button) {
      c.wnd->SetFocus();
      c.wnd->SendMessage(BM_CLICK);
      return true;
    }
    // A label gives the focus to the field it names (DialogLabels.cpp), else to the control
    // after it; a disabled field takes nothing.
    if (c.field && !CanTakeFocus(*c.field)) continue;
    GotoDlgCtrl(c.field ? c.field : NextTabStop(c.wnd.get(), false));
    return true;
  }
  return false;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg || !IsWindow(m_hWnd)) return FALSE;
  CWnd* target = FromHandle(pMsg->hwnd);
  if (!target || (target != this && !IsChild(target))) return FALSE;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (pMsg->message == WM_KEYDOWN && !control) {
    switch (pMsg->wParam) {
      case VK_RETURN:
        PressDefault();
        return TRUE;
      case VK_ESCAPE:
        PressCancel();
        return TRUE;
      case VK_TAB:
        GotoDlgCtrl(NextTabStop(GetFocus(), GetKeyState(VK_SHIFT) < 0));
        return TRUE;
      default:
        break;
    }
  } else if (pMsg->message == WM_SYSKEYDOWN && !control) {
    if (HandleMnemonic(static_cast<UINT>(pMsg->wParam))) return TRUE;
  }
  // Every other key goes straight to its window, as the dialog's own: the frames behind the
  // dialog (their accelerators) never see it, so Ctrl+V pastes into the focused edit.
  if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_UNICHAR) {
    target->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return FALSE;
}
