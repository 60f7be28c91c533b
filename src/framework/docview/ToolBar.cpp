// CToolBar: buttons from a toolbar resource, their states from command updating.
#include "framework/docview/ControlBar.h"
#include "framework/docview/FrameWnd.h"
#include "framework/resource/Resources.h"

#include <optional>
#include <string>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The bits of a bar style that describe the bar rather than its window.
constexpr DWORD kBarStyleBits = 0x0040FFFF;

// What an update handler says about one button.
class CToolCmdUI final : public CCmdUI {
 public:
  // A fresh object is used for each button, so a button counts as enabled unless this round of
  // updating disables it.
  bool enabled = true;
  bool checked = false;
  void Enable(BOOL bOn) override {
    enabled = bOn != FALSE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { checked = nCheck != 0; }
  void SetRadio(BOOL bOn) override { checked = bOn != FALSE; }
  void SetText(LPCTSTR lpszText) override { text = lpszText ? lpszText : ""; }
  // Empty means the handler gave no text, which differs from giving an empty one.
  std::optional<std::string> text;
};

std::string TooltipOf(UINT id) {
  CString text;
  if (!zen::res::LoadString(zen::docview::PromptStringId(id), text)) return {};
  const int newline = text.Find('\n');
  // The tooltip is what follows the first line break: "Opens a file\nOpen" gives "Open". A string
  // without a break gives no tooltip.
  return newline >= 0 ? text.Mid(newline + 1).str() : std::string();
}

}  // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

// The bar's style bits are stored and the others go to the window, while the control style is
// added once the window exists. The rectangle argument is not used, and the bar starts with an
// empty one.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID) {
  if (!pParentWnd) return FALSE;
  m_dwCtrlStyle = dwCtrlStyle;
  m_dwStyle = dwStyle & kBarStyleBits;
  const DWORD windowStyle = (dwStyle & ~kBarStyleBits) | WS_CHILD;
  if (!CWnd::CreateEx(0, ZEN_WC_TOOLBAR, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  ModifyStyle(0, dwCtrlStyle);
  JoinFrame(pParentWnd);
  return TRUE;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const zen::res::Toolbar* toolbar = zen::res::FindToolbar(nIDResource);
  if (!toolbar) return FALSE;
  // A toolbar resource that names no bitmap uses the one with its own id. Both lookups come before
  // any member changes, so a failed load leaves the bar as it was.
  const zen::res::Bitmap* bitmap = zen::res::FindBitmap(toolbar->bitmap ? toolbar->bitmap : nIDResource);
  if (!bitmap) return FALSE;
  m_pBitmap = bitmap;
  m_sizeImage = SIZE{toolbar->buttonWidth, toolbar->buttonHeight};
  // A 16 by 15 image makes a 23 by 22 button, and CalcThickness then gives 26.
  m_sizeButton = SIZE{toolbar->buttonWidth + 7, toolbar->buttonHeight + 7};
  // The images are sent before the buttons, whose image numbers are positions in this bitmap.
  if (zen::toolkit::Peer* peer = GetPeer()) peer->SetToolBarImages(bitmap, toolbar->buttonWidth, toolbar->buttonHeight);
  return SetButtons(toolbar->buttons.data(), static_cast<int>(toolbar->buttons.size()));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  m_buttons.clear();
  int image = 0;
  for (int i = 0; i < nIDCount; ++i) {
    zen::toolkit::ToolButton button;
    button.id = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    if (button.id != ID_SEPARATOR) {
      // Separators take no image, so open, separator, save get image 0, none and 1.
      button.image = image++;
      button.tooltip = TooltipOf(button.id);
    }
    m_buttons.push_back(std::move(button));
  }
  ShowButtons();
  // The layout is redone because a different set of buttons can need a different amount of room.
  if (CFrameWnd* frame = TargetFrame()) frame->RecalcLayout();
  return TRUE;
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  auto& button = m_buttons[static_cast<std::size_t>(nIndex)];
  button.text = lpszText ? lpszText : "";
  // The text replaces the picture. OnUpdateCmdUI passes on a handler's text only to buttons whose
  // text is not empty, so this call is what makes a button a text button.
  button.image = -1;
  ShowButtons();
  return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<std::size_t>(nIndex)].id : ID_SEPARATOR;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i) {
    // The first match wins, so looking for ID_SEPARATOR finds the first separator.
    if (m_buttons[static_cast<std::size_t>(i)].id == nIDFind) return i;
  }
  return -1;
}

int CToolBar::CalcThickness() const {
  // The buttons plus the bar's border and gripper space.
  return static_cast<int>(m_sizeButton.cy) + 4;
}

// Returns whether anything changed, not whether the index was valid; the caller uses it to decide
// on a redraw.
bool CToolBar::SetButtonState(int nIndex, bool enabled, bool checked) {
  if (nIndex < 0 || nIndex >= GetCount()) return false;
  auto& button = m_buttons[static_cast<std::size_t>(nIndex)];
  if (button.enabled == enabled && button.checked == checked) return false;
  button.enabled = enabled;
  button.checked = checked;
  return true;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  bool changed = false;
  for (int i = 0; i < GetCount(); ++i) {
    const UINT id = m_buttons[static_cast<std::size_t>(i)].id;
    if (id == ID_SEPARATOR) continue;
    CToolCmdUI state;
    state.m_nID = id;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_pOther = this;
    // The check mark starts from the button's present state, so a handler that calls only Enable
    // does not clear it.
    state.checked = m_buttons[static_cast<std::size_t>(i)].checked;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
    // The call stands left of the ||, because on the right it would be skipped once an earlier
    // button had changed.
    changed = SetButtonState(i, state.enabled, state.checked) || changed;
    // A button that shows a text takes the one its update handler gives.
    auto& button = m_buttons[static_cast<std::size_t>(i)];
    if (state.text && !button.text.empty() && button.text != *state.text) {
      button.text = *state.text;
      changed = true;
    }
  }
  // The buttons are sent once after the loop, and not at all when nothing changed, as this runs on
  // every command update.
  if (changed) ShowButtons();
}

void CToolBar::ShowButtons() {
  // Without a peer the buttons simply stay in m_buttons.
  if (zen::toolkit::Peer* peer = GetPeer()) peer->SetToolBarButtons(m_buttons);
}
