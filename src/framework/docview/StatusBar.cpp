// CStatusBar: the message pane and the indicator panes.
#include "framework/docview/ControlBar.h"
#include "framework/base/Cp932.h"
#include "framework/docview/FrameWnd.h"
#include "framework/resource/Resources.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

constexpr DWORD kBarStyleBits = 0x0040FFFF;
constexpr int kPanePadding = 8;

// An indicator is lit (shows its text) exactly while its update handler enables it.
class CStatusCmdUI final : public CCmdUI {
 public:
  // Both stay empty unless the update handler makes the call, which lets OnUpdateCmdUI tell "not
  // mentioned" from "disabled" or "empty text".
  std::optional<bool> enabled;
  std::optional<CString> text;
  void Enable(BOOL bOn) override {
    enabled = bOn != FALSE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR lpszText) override { text = CString(lpszText); }
};

int TextWidth(std::string_view text) {
  // Pane text is held in code page 932, while the toolkit measures UTF-8.
  return zen::toolkit::Current()->Metrics().TextWidth(zen::toolkit::FontSpec{}, cp932::ToUtf8(text));
}

}  // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!pParentWnd) return FALSE;
  // The style is split in two: the bits under the mask stay with the bar, the rest go to the
  // window. For 0x50008200 the bar keeps 0x8200 and the window is created with 0x50000000.
  m_dwStyle = dwStyle & kBarStyleBits;
  const DWORD windowStyle = (dwStyle & ~kBarStyleBits) | WS_CHILD;
  if (!CWnd::CreateEx(0, ZEN_WC_STATUSBAR, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  JoinFrame(pParentWnd);
  return TRUE;
}

// Builds both lists aside and installs them only at the end, so a string that fails to load leaves
// the present panes as they were. A null array makes every pane a separator.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  std::vector<zen::toolkit::StatusPane> panes;
  std::vector<Indicator> indicators;
  for (int i = 0; i < nIDCount; ++i) {
    zen::toolkit::StatusPane pane;
    pane.id = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    Indicator indicator;
    if (pane.id == ID_SEPARATOR) {
      pane.stretch = true;
      // Only a separator in first place starts with the idle message; later ones start empty.
      if (i == 0) zen::res::LoadString(AFX_IDS_IDLEMESSAGE, indicator.text);
      pane.text = indicator.text.str();
    } else {
      if (!zen::res::LoadString(pane.id, indicator.text)) return FALSE;
      // The width comes from the lit text and is not recomputed when the pane goes dark, so its
      // neighbours do not shift. A text 24 wide gives a pane of 32.
      pane.width = TextWidth(indicator.text.view()) + kPanePadding;
    }
    panes.push_back(std::move(pane));
    indicators.push_back(std::move(indicator));
  }
  // The two lists run in parallel: index i in one belongs to index i in the other, and the range
  // checks against GetCount serve both.
  m_panes = std::move(panes);
  m_indicators = std::move(indicators);
  ShowPanes();
  return TRUE;
}

// An index out of range gives ID_SEPARATOR, the same answer as a real separator pane.
UINT CStatusBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<std::size_t>(nIndex)].id : ID_SEPARATOR;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (m_panes[static_cast<std::size_t>(i)].id == nIDFind) return i;
  }
  return -1;
}

// Null text counts as empty. With bUpdate FALSE the text is stored and reaches the screen at the
// next ShowPanes.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  auto& pane = m_panes[static_cast<std::size_t>(nIndex)];
  const std::string text = lpszNewText ? lpszNewText : "";
  if (pane.text == text) return TRUE;
  pane.text = text;
  if (bUpdate) ShowPanes();
  return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? CString(m_panes[static_cast<std::size_t>(nIndex)].text) : CString();
}

// The text loaded by SetIndicators, which stays the same while the pane is blanked or given other
// text.
CString CStatusBar::GetIndicatorText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_indicators[static_cast<std::size_t>(nIndex)].text : CString();
}

int CStatusBar::CalcThickness() const {
  return zen::toolkit::Current()->Metrics().LineHeight(zen::toolkit::FontSpec{}) + 6;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  bool changed = false;
  for (int i = 0; i < GetCount(); ++i) {
    auto& pane = m_panes[static_cast<std::size_t>(i)];
    // Separators have no command to ask about, so text put there by SetPaneText survives the
    // updates.
    if (pane.id == ID_SEPARATOR) continue;
    CStatusCmdUI state;
    state.m_nID = pane.id;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_pOther = this;
    state.DoUpdate(pTarget, FALSE);
    std::string text = pane.text;
    if (state.text) text = state.text->str();
    // Enable wins over SetText when a handler calls both: enabled shows the loaded text, disabled
    // shows nothing. With neither call the pane keeps its text.
    if (state.enabled) text = *state.enabled ? m_indicators[static_cast<std::size_t>(i)].text.str() : std::string();
    if (text != pane.text) {
      pane.text = std::move(text);
      changed = true;
    }
  }
  // The panes go to the peer once for the whole pass, and not at all when no text changed.
  if (changed) ShowPanes();
}

void CStatusBar::ShowPanes() {
  if (zen::toolkit::Peer* peer = GetPeer()) peer->SetStatusPanes(m_panes);
}
