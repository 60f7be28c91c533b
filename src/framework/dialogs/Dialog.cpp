// CDialog: creation from a template, modal and modeless running, and command routing.
#include "framework/dialogs/Dialog.h"

#include <algorithm>

#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

const char* ClassName(zen::res::ControlClass cls) {
  switch (cls) {
    case zen::res::ControlClass::Edit:
      return ZEN_WC_EDIT;
    case zen::res::ControlClass::Button:
      return ZEN_WC_BUTTON;
    case zen::res::ControlClass::Static:
      break;
  }
  return ZEN_WC_STATIC;
}

// Dialog units to pixels, rounded to the nearest pixel.
LONG Scale(LONG units, int base, int divisor) {
  // The product is taken in 64 bits so that it cannot overflow. Division truncates towards zero,
  // so half the divisor is added away from zero: 7 units with base 6 and divisor 4 give (42 + 2) /
  // 4 = 11, and -7 gives -11.
  const long long p = static_cast<long long>(units) * base;
  return static_cast<LONG>((p >= 0 ? p + divisor / 2 : p - divisor / 2) / divisor);
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // The window goes before the control objects that its children belong to.
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow();
}

// ---- Creation ----

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  return Create(pParentWnd);
}

BOOL CDialog::Create(CWnd* pParentWnd) {
  CWnd* parent = pParentWnd ? pParentWnd : (m_pParentWnd ? m_pParentWnd : AfxGetMainWnd());
  return CreateFromTemplate(parent, false);
}

void CDialog::ComputeBaseUnits(const zen::res::Dialog& tmpl) {
  zen::toolkit::Toolkit* toolkit = zen::toolkit::Current();
  zen::toolkit::FontSpec font;
  font.face = zen::res::Text(tmpl.fontFace).str();
  // A twip is a twentieth of a point, so 9 points are 180; without a size in the template FontSpec
  // keeps its own default.
  if (tmpl.fontPoints > 0) font.heightTwips = tmpl.fontPoints * 20;
  // At least 1, so that no measurement can collapse the whole layout to zero.
  m_baseX = std::max(1, toolkit->Metrics().AverageCharWidth(font));
  m_baseY = std::max(1, toolkit->Metrics().LineHeight(font));
}

void CDialog::MapDialogRect(RECT* lpRect) const {
  if (!lpRect) return;
  // The edges are scaled, not the width and height, so rectangles that share an edge in dialog
  // units still share it in pixels.
  lpRect->left = Scale(lpRect->left, m_baseX, 4);
  lpRect->right = Scale(lpRect->right, m_baseX, 4);
  lpRect->top = Scale(lpRect->top, m_baseY, 8);
  lpRect->bottom = Scale(lpRect->bottom, m_baseY, 8);
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal) {
  const zen::res::Dialog* tmpl = zen::res::FindDialog(m_nIDTemplate);
  // An object has one window at a time: a second creation is refused while the first window lives.
  if (!tmpl || (m_hWnd && IsWindow(m_hWnd))) return FALSE;
  // Set before any handler can run, since EndDialog reads m_bModal and sets the other two.
  // Resetting them lets the object run again; -1 remains the result if the window goes without
  // EndDialog.
  m_bModal = modal;
  m_bEnded = false;
  m_nModalResult = -1;
  ComputeBaseUnits(*tmpl);

  // The template places the dialog relative to its owner's client area.
  RECT rect{tmpl->x, tmpl->y, tmpl->x + tmpl->cx, tmpl->y + tmpl->cy};
  MapDialogRect(&rect);
  if (CWnd* owner = pParentWnd ? pParentWnd->GetParentOwner() : nullptr) {
    POINT origin{0, 0};
    owner->ClientToScreen(&origin);
    rect = RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
  }
  // Created hidden, whatever the template says, so that it appears only once it is filled and
  // placed.
  const DWORD style = (tmpl->style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  const CString caption = zen::res::Text(tmpl->caption);
  if (!CreateEx(0, ZEN_WC_DIALOG, caption, style, rect, pParentWnd, 0)) return FALSE;
  // The messages sent from here on run handlers that may destroy the window. The handle is kept to
  // test for that after each such step.
  const HWND self = m_hWnd;

  m_font.DeleteObject();
  // CreatePointFont counts in tenths of a point: 9 points are passed as 90.
  if (tmpl->fontPoints > 0) m_font.CreatePointFont(tmpl->fontPoints * 10, zen::res::Text(tmpl->fontFace));
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), 0);
  CreateControls(*tmpl);
  if (!IsWindow(self)) return FALSE;

  RECT before{};
  GetWindowRect(&before);
  CWnd* first = FirstTabStop();
  const BOOL focusFirst = static_cast<BOOL>(
      SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first ? first->m_hWnd : nullptr), 0));
  // For a modal dialog this is no failure: DoModal goes on and returns the result that EndDialog
  // may have set.
  if (!IsWindow(self)) return modal ? TRUE : FALSE;
  if (m_bModal && m_bEnded) return TRUE;  // ended during its initialisation

  // Centred on its owner unless the initialisation placed it.
  RECT after{};
  GetWindowRect(&after);
  if (before == after) CenterWindow();
  if (modal || (tmpl->style & WS_VISIBLE)) ShowAndFocus(focusFirst != FALSE);
  return IsWindow(self) ? TRUE : FALSE;
}

void CDialog::CreateControls(const zen::res::Dialog& tmpl) {
  // Lets go of the control objects left from an earlier window of this dialog.
  m_controls.clear();
  for (const zen::res::DialogItem& item : tmpl.items) {
    RECT rect{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(&rect);
    CString text = zen::res::Text(item.text);
    if (item.icon != 0) text.Format("#%u", item.icon);  // an icon static names its icon
    auto control = std::make_unique<CWnd>();
    if (!control->CreateEx(0, ClassName(item.cls), text, (item.style & ~WS_POPUP) | WS_CHILD, rect, this,
                           static_cast<UINT>(item.id))) {
      // A control that cannot be created is left out, and the rest of the dialog is still built.
      continue;
    }
    control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), 0);
    m_controls.push_back({std::move(control), item.cls, RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}});
    if (!IsWindow(m_hWnd)) return;
  }
  LinkLabels();
}

void CDialog::ShowAndFocus(bool focusFirstTabStop) {
  const HWND self = m_hWnd;
  ShowWindow(SW_SHOW);
  if (!IsWindow(self)) return;
  SetActiveWindow();
  if (!IsWindow(self) || !focusFirstTabStop) return;
  if (CWnd* first = FirstTabStop()) {
    GotoDlgCtrl(first);
  } else {
    // With no tab stop the dialog takes the focus itself.
    SetFocus();
  }
}

// Passes the message on to the virtual, so a derived class only overrides OnInitDialog; its answer
// returns to CreateFromTemplate as the focus flag.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange exchange(this, bSaveAndValidate);
  DoDataExchange(&exchange);
  // Failure comes only from an exchange calling Fail(), so a dialog that exchanges nothing
  // succeeds.
  return exchange.Failed() ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// ---- Running and ending ----

int CDialog::DoModal() {
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  CWnd* owner = parent ? parent->GetParentOwner() : nullptr;
  // Handles, not pointers, are kept across the loop: the owner or the focused window may be
  // destroyed while the dialog runs, and IsWindow can tell.
  const HWND ownerHwnd = owner ? owner->m_hWnd : nullptr;
  const HWND focusBefore = ::GetFocus();
  if (!CreateFromTemplate(parent, true)) return -1;

  // The owner takes no input while the dialog runs.
  const bool disableOwner = owner && owner->IsWindowEnabled();
  // Only an owner that was enabled is disabled and later enabled again. One that an outer dialog
  // had already disabled stays so when this one ends.
  if (disableOwner) owner->EnableWindow(FALSE);
  const HWND self = m_hWnd;
  // Also ends when the window is destroyed without EndDialog.
  zen::window::RunModalLoop([this, self] { return m_bEnded || !IsWindow(self); });

  if (disableOwner && IsWindow(ownerHwnd)) CWnd::FromHandle(ownerHwnd)->EnableWindow(TRUE);
  if (IsWindow(self)) DestroyWindow();
  if (IsWindow(ownerHwnd)) CWnd::FromHandle(ownerHwnd)->SetActiveWindow();
  if (IsWindow(focusBefore)) CWnd::FromHandle(focusBefore)->SetFocus();
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (m_bModal) {
    // Only raises the flag that the loop in DoModal tests. The window and its controls stay until
    // DoModal destroys them, so the calling handler can still use them.
    m_bEnded = true;
  } else if (IsWindow(m_hWnd)) {
    ShowWindow(SW_HIDE);
  }
}

void CDialog::OnOK() {
  // If an exchange fails, the dialog stays open for the input to be corrected.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { PressCancel(); }

// ---- Routing ----

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Commands, not the notifications of this dialog's own controls, go on to the owner.
  if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
  // A number that belongs to one of this dialog's controls stops here, so that pressing a button
  // without a handler does not set off an owner's command of the same number.
  if (GetDlgItem(static_cast<int>(nID))) return FALSE;
  CWnd* owner = GetOwner();
  // A dialog that is its own owner would call itself without end.
  if (!owner || owner == this) return FALSE;
  return owner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
